#pragma once

#include "platform/uikit/layout/UIStackView.h"

namespace morvik {

// Takes every arranged view out of the stack and out of its superview, in
// order.
void removeAllArrangedSubviews(platform::UIStackView& stackView);

}  // namespace morvik
