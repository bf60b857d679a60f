#pragma once

#include <memory>
#include <optional>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Date.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"
#include "platform/uikit/touches/UITouch.h"

namespace platform {
class UIPanGestureRecognizer;
class UIWindow;
}  // namespace platform

namespace morvik::testing {

// A scripted finger on a window, on the virtual clock (use it in a
// MainLoopTest):
//
//   TouchDriver finger(window);
//   finger.touchDown({200, 500});          // hit test, recognizers, touchesBegan
//   finger.move({200, 560}, {0, 900});      // a frame later, moving down at 900 pt/s
//   finger.lift({0, 1200});                 // let go at 1200 pt/s
//
// Each event is delivered in a turn of the main loop, as the platform
// delivers them, so the commit (layout) follows it; `move` first lets
// `dt` seconds pass, running what falls due meanwhile (display-link frames
// among it). A velocity given is the exact one the pan recognizers report;
// without one they derive it from the movement. One finger at a time.
class TouchDriver {
public:
  static constexpr platform::TimeInterval frame = 1.0 / 60;

  explicit TouchDriver(std::shared_ptr<platform::UIWindow> window);

  void touchDown(platform::CGPoint windowPoint);
  void move(platform::CGPoint windowPoint, std::optional<platform::CGPoint> velocity = std::nullopt,
            platform::TimeInterval dt = frame);
  void lift(std::optional<platform::CGPoint> velocity = std::nullopt);
  void cancel();
  // Down, a frame, up, at one point.
  void tap(platform::CGPoint windowPoint);

  // The finger now; nil before the first touch-down.
  const std::shared_ptr<platform::UITouch>& touch() const { return touch_; }

  // Puts one pan recognizer into a state directly (see UIGestureRecognizerSimulation).
  static void simulate(platform::UIPanGestureRecognizer& recognizer, platform::UIGestureRecognizerState state,
                       platform::CGPoint translation, platform::CGPoint velocity);

private:
  void send(platform::UITouchPhase phase, platform::CGPoint windowPoint, std::optional<platform::CGPoint> velocity);

  std::shared_ptr<platform::UIWindow> window_;
  std::shared_ptr<platform::UITouch> touch_;
};

}  // namespace morvik::testing
