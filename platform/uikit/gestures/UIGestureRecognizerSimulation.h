#pragma once

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace platform {

class UIPanGestureRecognizer;

// For test drivers: puts a pan recognizer straight into a state with a
// translation (in the window's space) and a velocity (window points per
// second), as if a finger had brought it there, and sends its actions at
// once. No arbitration: only this recognizer hears of it.
class UIGestureRecognizerSimulation {
public:
  static void simulate(UIPanGestureRecognizer& recognizer, UIGestureRecognizerState state, CGPoint translation,
                       CGPoint velocity);
};

}  // namespace platform
