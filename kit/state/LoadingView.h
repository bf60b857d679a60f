#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/image/UIImageView.h"

namespace morvik {

// A spinner laid over a screen while it loads: the "Spinner" image, 40 × 40
// in the middle, turning once every two seconds, over a dimming overlay
// that is shown only when the spinner blocks its superview. It turns while
// it is in a window and stops when it leaves one, so a spinner taken off the
// screen leaves nothing running behind. Main thread only.
class LoadingView : public platform::UIView {
public:
  using UIView::UIView;

  // Nil shows the image in its own colours; a colour tints it as a template.
  const std::shared_ptr<platform::UIColor>& activityColor() const { return activityColor_; }
  void setActivityColor(std::shared_ptr<platform::UIColor> color);

  bool isBlockingSuperview() const { return isBlockingSuperview_; }
  void setIsBlockingSuperview(bool blocking) { isBlockingSuperview_ = blocking; }

  const std::shared_ptr<platform::UIImageView>& spinnerImageView() const { return spinnerImageView_; }
  const std::shared_ptr<platform::UIView>& overlayView() const { return overlayView_; }
  bool isRotating() const { return isRotating_; }

  void didMoveToWindow() override;

protected:
  void didInit() override;

private:
  void updateActivityColor();
  // One turn in two halves, then the next, while the view is in a window.
  void rotate();

  std::shared_ptr<platform::UIColor> activityColor_;
  std::shared_ptr<platform::UIImageView> spinnerImageView_;
  bool isBlockingSuperview_ = false;
  std::shared_ptr<platform::UIView> overlayView_;
  bool isRotating_ = false;
};

}  // namespace morvik
