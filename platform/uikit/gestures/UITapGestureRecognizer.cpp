/*
 * Implements a discrete tap from the first touch of each set. It records where that touch came
 * down, fails once a move or the lift lands more than allowedMovement away, ends on a lift inside
 * that radius, and always fails on cancel.
 */
#include "platform/uikit/gestures/UITapGestureRecognizer.h"

#include <cmath>

namespace platform {

// An empty set never counts as stray. From (0, 0), a touch at (6, 8) is 10 points away and is
// still a tap; a touch at (7, 8), about 10.6 points away, strays.
bool UITapGestureRecognizer::strayed(const UITouchSet& touches) const {
  if (touches.empty()) {
    return false;
  }
  const CGPoint now = touches.front()->location(nullptr);
  return std::hypot(now.x - start_.x, now.y - start_.y) > allowedMovement;
}

void UITapGestureRecognizer::touchesBegan(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesBegan(touches, event);
  if (!touches.empty()) {
    start_ = touches.front()->location(nullptr);
  }
}

void UITapGestureRecognizer::touchesMoved(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesMoved(touches, event);
  if (strayed(touches)) {
    setState(UIGestureRecognizerState::failed);
  }
}

void UITapGestureRecognizer::touchesEnded(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesEnded(touches, event);
  // A tap goes from possible straight to ended, which setState allows; arbitration may still make
  // it wait or fail.
  setState(strayed(touches) ? UIGestureRecognizerState::failed : UIGestureRecognizerState::ended);
}

void UITapGestureRecognizer::touchesCancelled(const UITouchSet& touches, const UIEvent* event) {
  UIGestureRecognizer::touchesCancelled(touches, event);
  setState(UIGestureRecognizerState::failed);
}

}  // namespace platform
