#pragma once

#include <memory>

#include "platform/uikit/UIView.h"

namespace morvik::tools {

// A screen that shows what the renderer draws: a gradient header under the
// status bar, a card with a shadow, a bottom sheet with rounded top corners
// and a grab handle, and the unsafe bands of the window tinted. Lays itself
// out from its bounds and safe area, so it fits every device profile.
class SampleScreen : public platform::UIView {
public:
  using UIView::UIView;

  void layoutSubviews() override;

protected:
  void didInit() override;

private:
  std::shared_ptr<platform::UIView> header_;
  std::shared_ptr<platform::UIView> card_;
  std::shared_ptr<platform::UIView> sheet_;
  std::shared_ptr<platform::UIView> grabber_;
  std::shared_ptr<platform::UIView> topBand_;
  std::shared_ptr<platform::UIView> bottomBand_;
};

}  // namespace morvik::tools
