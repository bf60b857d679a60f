#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Date.h"
#include "platform/objc/NSObject.h"

namespace platform {

class UIGestureRecognizer;
class UIView;
class UIWindow;

enum class UITouchPhase { began = 0, moved = 1, stationary = 2, ended = 3, cancelled = 4 };

// One finger on the screen, from touch-down to lift: where it is (kept in
// its window's coordinates), where it was at the previous event, its phase
// and the view it landed on. The event source (the window's sender, or the
// test's touch driver) moves it; views and recognizers only read it.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UITouch : public NSObject {
public:
  UITouch(const std::shared_ptr<UIWindow>& window, const std::shared_ptr<UIView>& view, CGPoint windowLocation,
          TimeInterval timestamp);

  UITouchPhase phase() const { return phase_; }
  // Seconds of the process clock's uptime at the latest change.
  TimeInterval timestamp() const { return timestamp_; }
  int tapCount() const { return tapCount_; }
  // The view hit at touch-down (nil until the window has hit-tested it); it
  // keeps the touch even when the finger leaves it.
  std::shared_ptr<UIView> view() const { return view_.lock(); }
  std::shared_ptr<UIWindow> window() const { return window_.lock(); }

  // In `view`'s bounds space; nil means the window's.
  CGPoint location(const UIView* view) const;
  CGPoint previousLocation(const UIView* view) const;

  // The finger's speed in window points per second when the event source
  // knows it exactly (a scripted finger); nullopt when it is to be derived
  // from the movement.
  std::optional<CGPoint> knownVelocity() const { return knownVelocity_; }

  // The recognizers this touch is delivered to, deepest view's first.
  const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // --- For the event source.
  // Moves the touch on: the old location becomes the previous one.
  void update(UITouchPhase phase, CGPoint windowLocation, TimeInterval timestamp,
              std::optional<CGPoint> knownVelocity = std::nullopt);
  void setView(const std::shared_ptr<UIView>& view) { view_ = view; }
  void setTapCount(int count) { tapCount_ = count; }
  void setGestureRecognizers(std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers) {
    recognizers_ = std::move(recognizers);
  }

private:
  CGPoint convert(CGPoint windowPoint, const UIView* view) const;

  std::weak_ptr<UIWindow> window_;
  std::weak_ptr<UIView> view_;
  UITouchPhase phase_ = UITouchPhase::began;
  CGPoint windowLocation_;
  CGPoint previousWindowLocation_;
  TimeInterval timestamp_;
  int tapCount_ = 1;
  std::optional<CGPoint> knownVelocity_;
  std::vector<std::shared_ptr<UIGestureRecognizer>> recognizers_;
};

// The touches of one event or one call. The platform's set: no touch twice;
// its order is the order the touches came down.
using UITouchSet = std::vector<std::shared_ptr<UITouch>>;

}  // namespace platform
