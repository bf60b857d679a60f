/*
 * Hands UIKit the one shared transition for both directions, setting its direction flag each time
 * before returning it, and makes a new SheetPresentationViewController for each presentation that
 * shares the same transition, so the controller's drag can drive the transition's dismissal.
 */
#include "kit/sheet/SheetTransitioningDelegate.h"

#include <utility>

#include "kit/sheet/SheetPresentationViewController.h"

namespace morvik {

using platform::UIViewController;

SheetTransitioningDelegate::SheetTransitioningDelegate(std::shared_ptr<SheetTransitionProtocol> transition)
    : transition_(std::move(transition)) {}

std::shared_ptr<platform::UIViewControllerAnimatedTransitioning>
SheetTransitioningDelegate::animationControllerForPresented(const std::shared_ptr<UIViewController>&,
                                                            const std::shared_ptr<UIViewController>&,
                                                            const std::shared_ptr<UIViewController>&) {
  transition_->setIsPresenting(true);
  // Clears any wait-for-finger flag left by an earlier dismissal so it cannot carry into this
  // presentation.
  transition_->setWantsInteractiveStart(false);
  return transition_;
}

std::shared_ptr<platform::UIViewControllerAnimatedTransitioning>
SheetTransitioningDelegate::animationControllerForDismissed(const std::shared_ptr<UIViewController>&) {
  transition_->setIsPresenting(false);
  return transition_;
}

std::shared_ptr<platform::UIViewControllerInteractiveTransitioning>
SheetTransitioningDelegate::interactionControllerForDismissal(
    const std::shared_ptr<platform::UIViewControllerAnimatedTransitioning>&) {
  // The direction is set here too, so the interaction controller drives the dismissal animator
  // whichever of the two dismissal calls UIKit makes first.
  transition_->setIsPresenting(false);
  return transition_->interactionController();
}

std::shared_ptr<platform::UIPresentationController> SheetTransitioningDelegate::presentationController(
    const std::shared_ptr<UIViewController>& presented, const std::shared_ptr<UIViewController>& presenting,
    const std::shared_ptr<UIViewController>&) {
  // The source controller is not used; the sheet is placed the same way whoever started the
  // presentation.
  return platform::make<SheetPresentationViewController>(presented, presenting, transition_);
}

}  // namespace morvik
