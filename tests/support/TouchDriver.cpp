/*
 * Drives one simulated finger. Each call updates the single UITouch, which is created on
 * touch-down and updated afterwards. It then wraps the touch in an event and posts its delivery to
 * the window onto the main loop. Finally it runs the loop at the current virtual time, so the
 * event and its commit finish before the call returns. Only move and tap advance time.
 */
#include "tests/support/TouchDriver.h"

#include <gtest/gtest.h>

#include <source_location>

#include "platform/dispatch/MainLoop.h"
#include "platform/quartzcore/CABase.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/UIGestureRecognizerSimulation.h"
#include "platform/uikit/touches/UIEvent.h"
#include "tests/support/VirtualClock.h"

namespace morvik::testing {

using platform::CGPoint;
using platform::UITouchPhase;

TouchDriver::TouchDriver(std::shared_ptr<platform::UIWindow> window) : window_(std::move(window)) {}

void TouchDriver::send(UITouchPhase phase, CGPoint windowPoint, std::optional<CGPoint> velocity) {
  const platform::TimeInterval now = platform::CACurrentMediaTime();
  if (phase == UITouchPhase::began) {
    // A new touch-down replaces any earlier finger, so a second down without a lift starts a fresh
    // touch.
    touch_ = platform::make<platform::UITouch>(window_, nullptr, windowPoint, now);
  } else if (touch_) {
    touch_->update(phase, windowPoint, now, velocity);
  } else {
    ADD_FAILURE() << "the finger must come down first";
    return;
  }
  const platform::UIEvent event({touch_}, now);
  platform::MainLoop::shared().post([window = window_, event] { window->sendEvent(event); }, "touch event",
                                    std::source_location::current());
  VirtualClock().runReady();
}

void TouchDriver::touchDown(CGPoint windowPoint) { send(UITouchPhase::began, windowPoint, std::nullopt); }

void TouchDriver::move(CGPoint windowPoint, std::optional<CGPoint> velocity, platform::TimeInterval dt) {
  VirtualClock().advance(dt);
  send(UITouchPhase::moved, windowPoint, velocity);
}

void TouchDriver::lift(std::optional<CGPoint> velocity) {
  // Lift and cancel reuse the last location; before any touch-down the point is zero, and send
  // then reports the failure.
  send(UITouchPhase::ended, touch_ ? touch_->location(nullptr) : CGPoint{}, velocity);
}

void TouchDriver::cancel() {
  send(UITouchPhase::cancelled, touch_ ? touch_->location(nullptr) : CGPoint{}, std::nullopt);
}

void TouchDriver::tap(CGPoint windowPoint) {
  touchDown(windowPoint);
  // The 1/60 s between down and up passes on the virtual clock, running whatever falls due in that
  // frame.
  VirtualClock().advance(frame);
  lift();
}

void TouchDriver::simulate(platform::UIPanGestureRecognizer& recognizer, platform::UIGestureRecognizerState state,
                           CGPoint translation, CGPoint velocity) {
  platform::UIGestureRecognizerSimulation::simulate(recognizer, state, translation, velocity);
}

}  // namespace morvik::testing
