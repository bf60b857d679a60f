#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "skeleton/state/RecoverableViewState.h"

namespace morvik {

// The rule text views and text fields share: colour and attributed text
// come back while the colour is still the skeleton's clear one, or when forced.
template <typename TextHolder>
void restoreTextColorAndAttributedText(TextHolder& view, const std::shared_ptr<platform::UIColor>& textColor,
                                       const std::shared_ptr<platform::NSAttributedString>& attributedText,
                                       bool forced) {
  if (!RecoverableViewState::isClear(view.textColor()) && !forced) {
    return;
  }
  view.setTextColor(textColor);
  if (attributedText) {
    view.setAttributedText(attributedText);
  }
}

}  // namespace morvik
