#pragma once

#include <optional>

#include "platform/PlatformExport.h"
#include "platform/uikit/gestures/UIGestureRecognizer.h"

namespace platform {

// A continuous drag: begins once the finger has moved 10 points from where
// it came down (unless a subclass begins it sooner), changes with every
// move, ends on the lift. Translation and velocity are measured in the
// window and read in any view's coordinates. The velocity is the touch's own
// when its source knows it exactly (a scripted finger), else the last
// move's distance over its time.
class MORVIK_PLATFORM_EXPORT UIPanGestureRecognizer : public UIGestureRecognizer {
public:
  static constexpr CGFloat beginDistance = 10;

  using UIGestureRecognizer::UIGestureRecognizer;

  // Since the touch came down, or since `setTranslation`, in `view`'s space (nil: the window's).
  CGPoint translation(const UIView* view) const;
  // Makes the translation read `translation` in `view`'s space from here on.
  void setTranslation(CGPoint translation, const UIView* view);
  // Points per second in `view`'s space (nil: the window's).
  CGPoint velocity(const UIView* view) const;

  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override;
  void touchesMoved(const UITouchSet& touches, const UIEvent* event) override;
  void touchesEnded(const UITouchSet& touches, const UIEvent* event) override;
  void touchesCancelled(const UITouchSet& touches, const UIEvent* event) override;

private:
  friend class UIGestureRecognizerSimulation;

  // A vector of the window's space in `view`'s space.
  CGPoint vectorIn(CGPoint windowVector, const UIView* view) const;
  void noteMovement(const UITouch& touch);

  CGPoint start_;
  CGPoint current_;
  // The translation is current − base (converted), plus `offset_`.
  CGPoint base_;
  CGPoint offset_;
  CGPoint windowVelocity_;
  TimeInterval previousTimestamp_ = 0;
};

}  // namespace platform
