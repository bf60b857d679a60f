/*
 * Answers an animator's questions about one presentation or dismissal from the Sides it was made
 * with, and records its interactive state and its single completion. The to/from keys map to the
 * presented controller or the presenter according to the direction. Frames come from the
 * presentation controller and the container's bounds. Completion hands the outcome once to the
 * callback given at construction.
 */
#include "platform/uikit/controllers/TransitionContext.h"

#include <utility>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/controllers/UIPresentationController.h"

namespace platform {

std::shared_ptr<UIView> TransitionContext::containerView() const {
  return sides_.presentationController->containerView();
}

UIModalPresentationStyle TransitionContext::presentationStyle() const {
  return sides_.presentationController->presentationStyle();
}

TimeInterval TransitionContext::transitionDuration() const {
  // A transition that is not animated, or has no animator, lasts zero seconds without asking
  // anyone.
  if (!sides_.animated || !sides_.animator) {
    return 0;
  }
  // The animator takes a non-const pointer to the context, so the const is cast away.
  // `shared_from_this` needs the context to be owned by a shared_ptr.
  const auto self = std::const_pointer_cast<TransitionContext>(shared_from_this());
  return sides_.animator->transitionDuration(self);
}

void TransitionContext::updateInteractiveTransition(CGFloat percentComplete) {
  // Once the context has completed, interactive updates change nothing.
  if (!completed_) {
    interactive_ = true;
    percentComplete_ = percentComplete;
  }
}

// Finishing only leaves interactive mode. The transition ends when `completeTransition` is called.
void TransitionContext::finishInteractiveTransition() {
  if (!completed_) {
    interactive_ = false;
  }
}

void TransitionContext::cancelInteractiveTransition() {
  if (!completed_) {
    interactive_ = false;
    cancelled_ = true;
  }
}

void TransitionContext::pauseInteractiveTransition() {
  if (!completed_) {
    interactive_ = true;
  }
}

void TransitionContext::completeTransition(bool didComplete) {
  if (completed_) {
    return;
  }
  completed_ = true;
  // A cancellation stays recorded even if `completeTransition(true)` follows
  // `cancelInteractiveTransition`.
  cancelled_ = cancelled_ || !didComplete;
  // The callback is taken out before it runs, so it runs at most once, even if it completes the
  // context again.
  if (auto onComplete = std::exchange(onComplete_, nullptr)) {
    onComplete(didComplete);
  }
}

std::shared_ptr<UIViewController> TransitionContext::viewController(UITransitionContextViewControllerKey key) const {
  // For a presentation, `to` is the presented controller. For a dismissal, `to` is the presenter,
  // and `from` is the presented controller.
  const bool wantsPresented = (key == UITransitionContextViewControllerKey::to) == sides_.presenting;
  return wantsPresented ? sides_.presented : sides_.presenter;
}

// Nil when the style leaves the presenter's view in place, so the presenter's side of `view` is
// then nil.
std::shared_ptr<UIView> TransitionContext::presenterViewIfMoved() const {
  return sides_.presentationController->shouldRemovePresentersView() ? sides_.presenter->view() : nullptr;
}

std::shared_ptr<UIView> TransitionContext::view(UITransitionContextViewKey key) const {
  const bool wantsPresented = (key == UITransitionContextViewKey::to) == sides_.presenting;
  return wantsPresented ? sides_.presentationController->presentedView() : presenterViewIfMoved();
}

CGRect TransitionContext::initialFrame(const UIViewController& controller) const {
  // In a presentation, the presented view goes from a zero rect to the controller's frame, and the
  // presenter's view, if it is taken away, goes from the container's bounds to zero. A dismissal
  // runs the other way (see `finalFrame`).
  if (&controller == sides_.presented.get()) {
    return sides_.presenting ? CGRect::zero() : sides_.presentationController->frameOfPresentedViewInContainerView();
  }
  if (&controller == sides_.presenter.get() && presenterViewIfMoved()) {
    return sides_.presenting ? containerView()->bounds() : CGRect::zero();
  }
  return CGRect::zero();
}

CGRect TransitionContext::finalFrame(const UIViewController& controller) const {
  if (&controller == sides_.presented.get()) {
    return sides_.presenting ? sides_.presentationController->frameOfPresentedViewInContainerView() : CGRect::zero();
  }
  if (&controller == sides_.presenter.get() && presenterViewIfMoved()) {
    return sides_.presenting ? CGRect::zero() : containerView()->bounds();
  }
  return CGRect::zero();
}

}  // namespace platform
