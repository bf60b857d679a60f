/*
 * Implements a one-finger pan over window coordinates. Movement is tracked from the first touch of
 * each set. translation is the converted (current_ − base_) plus offset_, and setTranslation
 * rebases both. Velocity is the touch's known value or a finite difference. The pan begins after
 * beginDistance, sends changed on each later move, and fails if it lifts or is cancelled before
 * beginning.
 */
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"

#include <cmath>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace platform {

// Converting both ends and subtracting removes the view's offset and keeps only its scaling and
// rotation. For a view whose origin is at (100, 50) with no transform, (10, 0) gives (−90 −
// (−100), −50 − (−50)) = (10, 0).
CGPoint UIPanGestureRecognizer::vectorIn(CGPoint windowVector, const UIView* view) const {
  const CGPoint origin = convertFromWindow({0, 0}, view);
  const CGPoint tip = convertFromWindow(windowVector, view);
  return {tip.x - origin.x, tip.y - origin.y};
}

CGPoint UIPanGestureRecognizer::translation(const UIView* view) const {
  // With base (0, 0), current (30, 0) and offset (5, 0), the window translation is (35, 0).
  const CGPoint moved = vectorIn({current_.x - base_.x, current_.y - base_.y}, view);
  return {moved.x + offset_.x, moved.y + offset_.y};
}

void UIPanGestureRecognizer::setTranslation(CGPoint translation, const UIView*) {
  // The movement part restarts at zero, so from here on the reading is `translation` plus later
  // movement.
  base_ = current_;
  offset_ = translation;
}

CGPoint UIPanGestureRecognizer::velocity(const UIView* view) const { return vectorIn(windowVelocity_, view); }

void UIPanGestureRecognizer::noteMovement(const UITouch& touch) {
  current_ = touch.location(nullptr);
  if (const auto known = touch.knownVelocity()) {
    windowVelocity_ = *known;
    // The timestamp is still recorded so that a later estimated velocity measures from this move.
    previousTimestamp_ = touch.timestamp();
    return;
  }
  // Otherwise the last move's distance over its time.
  const CGPoint previous = touch.previousLocation(nullptr);
  const TimeInterval elapsed = touch.timestamp() - previousTimestamp_;
  previousTimestamp_ = touch.timestamp();
  // A zero or negative interval keeps the previous velocity instead of dividing by it. For
  // example, 20 points in 0.1 s gives 200 points per second.
  if (elapsed > 0) {
    windowVelocity_ = {(current_.x - previous.x) / elapsed, (current_.y - previous.y) / elapsed};
  }
}

void UIPanGestureRecognizer::touchesBegan(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesBegan(touches, event);
  // When the recognizer already counts more touches than this batch brings, a later finger does
  // not restart the pan.
  if (touches.empty() || numberOfTouches() > touches.size()) {
    return;
  }
  start_ = current_ = base_ = touches.front()->location(nullptr);
  offset_ = {};
  windowVelocity_ = {};
  previousTimestamp_ = touches.front()->timestamp();
}

void UIPanGestureRecognizer::touchesMoved(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesMoved(touches, event);
  if (touches.empty()) {
    return;
  }
  noteMovement(*touches.front());
  if (state() == UIGestureRecognizerState::possible) {
    // From a start of (0, 0), a move to (6, 8) is exactly 10 points away and asks to begin; the
    // sequence may still make it wait or fail.
    if (std::hypot(current_.x - start_.x, current_.y - start_.y) >= beginDistance) {
      setState(UIGestureRecognizerState::began);
    }
  } else {
    setState(UIGestureRecognizerState::changed);
  }
}

void UIPanGestureRecognizer::touchesEnded(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesEnded(touches, event);
  if (!touches.empty()) {
    noteMovement(*touches.front());
  }
  // A lift before the pan began is a failure, not an end.
  setState(state() == UIGestureRecognizerState::possible ? UIGestureRecognizerState::failed
                                                         : UIGestureRecognizerState::ended);
}

void UIPanGestureRecognizer::touchesCancelled(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesCancelled(touches, event);
  setState(state() == UIGestureRecognizerState::possible ? UIGestureRecognizerState::failed
                                                         : UIGestureRecognizerState::cancelled);
}

}  // namespace platform
