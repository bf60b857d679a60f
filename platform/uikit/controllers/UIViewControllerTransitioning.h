#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Date.h"
#include "platform/uikit/controllers/UIModalPresentationStyle.h"

namespace platform {

class UIPresentationController;
class UIView;
class UIViewController;
class UIViewPropertyAnimator;

// The two sides of a transition: in a presentation "from" is the presenter
// and "to" the presented controller; in a dismissal the other way round.
enum class UITransitionContextViewControllerKey { from, to };
enum class UITransitionContextViewKey { from, to };

// What an animator is given for one presentation or dismissal: the
// container view the transition happens in, both controllers, their views
// (the presenter's view only when the presentation takes it away), and the
// frames they start and end with (zero when the transition does not move
// that side). The animator ends the transition with `completeTransition`;
// the interactive calls are the interaction controller's. Made by the
// platform; main thread only.
class MORVIK_PLATFORM_EXPORT UIViewControllerContextTransitioning {
public:
  virtual ~UIViewControllerContextTransitioning() = default;

  virtual std::shared_ptr<UIView> containerView() const = 0;
  virtual bool isAnimated() const = 0;
  virtual bool isInteractive() const = 0;
  virtual bool transitionWasCancelled() const = 0;
  virtual UIModalPresentationStyle presentationStyle() const = 0;

  virtual void updateInteractiveTransition(CGFloat percentComplete) = 0;
  virtual void finishInteractiveTransition() = 0;
  virtual void cancelInteractiveTransition() = 0;
  virtual void pauseInteractiveTransition() = 0;
  // Ends the transition; calls after the first change nothing.
  virtual void completeTransition(bool didComplete) = 0;

  virtual std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey key) const = 0;
  virtual std::shared_ptr<UIView> view(UITransitionContextViewKey key) const = 0;
  virtual CGRect initialFrame(const UIViewController& controller) const = 0;
  virtual CGRect finalFrame(const UIViewController& controller) const = 0;
};

// An animator of presentations or dismissals: `animateTransition` moves
// the views and calls `completeTransition` when done. One that offers an
// interruptible animator (the same one for the whole transition) can be
// driven by an interaction controller and carries the coordinator's
// alongside animations.
class MORVIK_PLATFORM_EXPORT UIViewControllerAnimatedTransitioning {
public:
  virtual ~UIViewControllerAnimatedTransitioning() = default;

  virtual TimeInterval transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
  virtual void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
  // nil: the animator offers none.
  virtual std::shared_ptr<UIViewPropertyAnimator> interruptibleAnimator(
      const std::shared_ptr<UIViewControllerContextTransitioning>& context);
  // After the transition ended, completed or not.
  virtual void animationEnded(bool transitionCompleted);
};

// Drives a transition by hand (a finger): started instead of the animator's
// `animateTransition`. With `wantsInteractiveStart` the transition starts
// paused and waits for the driver.
class MORVIK_PLATFORM_EXPORT UIViewControllerInteractiveTransitioning {
public:
  virtual ~UIViewControllerInteractiveTransitioning() = default;

  virtual void startInteractiveTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
  virtual CGFloat completionSpeed() const { return 1; }
  virtual bool wantsInteractiveStart() const { return true; }
};

// What a presented controller's transitioning delegate supplies; each
// answer of nil leaves the platform's own. The presentation controller is
// asked only for the custom style, the animation and interaction
// controllers only for animated transitions.
class MORVIK_PLATFORM_EXPORT UIViewControllerTransitioningDelegate {
public:
  virtual ~UIViewControllerTransitioningDelegate() = default;

  virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting,
      const std::shared_ptr<UIViewController>& source);
  virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
      const std::shared_ptr<UIViewController>& dismissed);
  virtual std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForPresentation(
      const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator);
  virtual std::shared_ptr<UIViewControllerInteractiveTransitioning> interactionControllerForDismissal(
      const std::shared_ptr<UIViewControllerAnimatedTransitioning>& animator);
  virtual std::shared_ptr<UIPresentationController> presentationController(
      const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting,
      const std::shared_ptr<UIViewController>& source);
};

}  // namespace platform
