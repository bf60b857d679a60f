/*
 * Keeps a touch's position in window coordinates and converts it on request into a view's bounds
 * space; each update shifts the current location into the previous one.
 */
#include "platform/uikit/touches/UITouch.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace platform {

UITouch::UITouch(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view, CGPoint windowLocation,
                 TimeInterval timestamp)
    : window_(window),
      view_(view),
      windowLocation_(windowLocation),
      previousWindowLocation_(windowLocation),
      timestamp_(timestamp) {}

CGPoint UITouch::location(const UIView* view) const { return convert(windowLocation_, view); }

CGPoint UITouch::previousLocation(const UIView* view) const { return convert(previousWindowLocation_, view); }

CGPoint UITouch::convert(CGPoint windowPoint, const UIView* view) const {
  const auto window = window_.lock();
  // A released window leaves nothing to convert through, so the window point comes back as is.
  if (view == nullptr || !window || view == window.get()) {
    return windowPoint;
  }
  return view->convertFrom(windowPoint, window.get());
}

void UITouch::update(UITouchPhase phase, CGPoint windowLocation, TimeInterval timestamp,
                     std::optional<CGPoint> knownVelocity) {
  phase_ = phase;
  previousWindowLocation_ = windowLocation_;
  windowLocation_ = windowLocation;
  timestamp_ = timestamp;
  // An update without a velocity clears any earlier one.
  knownVelocity_ = knownVelocity;
}

}  // namespace platform
