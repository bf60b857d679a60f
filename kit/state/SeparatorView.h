#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// A one-point line, black at 0.12, laid out by constraints (its height is
// fixed; its owner places it). Main thread only.
class SeparatorView : public platform::UIView {
public:
  using UIView::UIView;

protected:
  void didInit() override;
};

}  // namespace morvik
