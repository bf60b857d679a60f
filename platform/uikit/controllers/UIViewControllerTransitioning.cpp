/*
 * Default bodies for the optional calls of the transitioning interfaces, each answering nil or
 * doing nothing. For an animator this means it offers no interruptible animator and ignores the
 * end of its transition. For a transitioning delegate it means every nil answer leaves the
 * platform's own presentation, animation and interaction controllers in place.
 */
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/UIPresentationController.h"

namespace platform {

std::shared_ptr<UIViewPropertyAnimator> UIViewControllerAnimatedTransitioning::interruptibleAnimator(
    const std::shared_ptr<UIViewControllerContextTransitioning>&) {
  // With nil, the transition cannot be driven through an animator, and alongside blocks are not
  // carried on one.
  return nullptr;
}

void UIViewControllerAnimatedTransitioning::animationEnded(bool) {}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
UIViewControllerTransitioningDelegate::animationControllerForPresented(const std::shared_ptr<UIViewController>&,
                                                                       const std::shared_ptr<UIViewController>&,
                                                                       const std::shared_ptr<UIViewController>&) {
  // The same nil answer is used for dismissal and for both interaction controllers below.
  return nullptr;
}

std::shared_ptr<UIViewControllerAnimatedTransitioning>
UIViewControllerTransitioningDelegate::animationControllerForDismissed(const std::shared_ptr<UIViewController>&) {
  return nullptr;
}

std::shared_ptr<UIViewControllerInteractiveTransitioning>
UIViewControllerTransitioningDelegate::interactionControllerForPresentation(
    const std::shared_ptr<UIViewControllerAnimatedTransitioning>&) {
  return nullptr;
}

std::shared_ptr<UIViewControllerInteractiveTransitioning>
UIViewControllerTransitioningDelegate::interactionControllerForDismissal(
    const std::shared_ptr<UIViewControllerAnimatedTransitioning>&) {
  return nullptr;
}

std::shared_ptr<UIPresentationController> UIViewControllerTransitioningDelegate::presentationController(
    const std::shared_ptr<UIViewController>&, const std::shared_ptr<UIViewController>&,
    const std::shared_ptr<UIViewController>&) {
  return nullptr;
}

}  // namespace platform
