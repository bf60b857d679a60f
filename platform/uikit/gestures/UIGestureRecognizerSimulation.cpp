/*
 * Puts a pan recognizer into a chosen state by writing its fields directly and sending its
 * actions. It bypasses setState, so the TouchSequence and delegate are never consulted.
 */
#include "platform/uikit/gestures/UIGestureRecognizerSimulation.h"

#include "platform/uikit/gestures/UIPanGestureRecognizer.h"

namespace platform {

void UIGestureRecognizerSimulation::simulate(UIPanGestureRecognizer& recognizer, UIGestureRecognizerState state,
                                             CGPoint translation, CGPoint velocity) {
  // Setting base_ to current_ zeroes the measured movement, so translation reads exactly
  // `translation` until the next move.
  recognizer.base_ = recognizer.current_;
  recognizer.offset_ = translation;
  recognizer.windowVelocity_ = velocity;
  recognizer.state_ = state;
  recognizer.sendActions();
  if (state == UIGestureRecognizerState::ended || state == UIGestureRecognizerState::cancelled ||
      state == UIGestureRecognizerState::failed) {
    // Only state_ is reset here, not returnToPossible, so the touch list is kept and reset is not
    // called.
    recognizer.state_ = UIGestureRecognizerState::possible;
  }
}

}  // namespace platform
