#pragma once

#include "platform/uikit/gestures/UIGestureRecognizer.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"

namespace platform {

// Kinds of recognizers that code tells apart by class but that nothing here
// recognizes: their touches leave them possible until the touch ends.
class UISwipeGestureRecognizer : public UIGestureRecognizer {
public:
  using UIGestureRecognizer::UIGestureRecognizer;
};

class UIRotationGestureRecognizer : public UIGestureRecognizer {
public:
  using UIGestureRecognizer::UIGestureRecognizer;
};

class UIPinchGestureRecognizer : public UIGestureRecognizer {
public:
  using UIGestureRecognizer::UIGestureRecognizer;
};

// A pan from a screen edge: recognized like any pan here.
class UIScreenEdgePanGestureRecognizer : public UIPanGestureRecognizer {
public:
  using UIPanGestureRecognizer::UIPanGestureRecognizer;
};

}  // namespace platform
