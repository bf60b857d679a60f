/*
 * Answers the platform's custom-presentation requests for a panel. Each request gets a new object:
 * a present animator, a dismiss animator, or a PresentationController built from the presented and
 * presenting controllers.
 */
#include "panel/modal/ModalTransition.h"

#include "panel/modal/ModalTransitionAnimators.h"
#include "panel/modal/PresentationController.h"

namespace morvik {

std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> ModalTransition::animationControllerForPresented(
    const std::shared_ptr<platform::UIViewController>&, const std::shared_ptr<platform::UIViewController>&,
    const std::shared_ptr<platform::UIViewController>&) {
  return std::make_shared<ModalPresentTransition>();
}

std::shared_ptr<platform::UIViewControllerAnimatedTransitioning> ModalTransition::animationControllerForDismissed(
    const std::shared_ptr<platform::UIViewController>&) {
  return std::make_shared<ModalDismissTransition>();
}

std::shared_ptr<platform::UIPresentationController> ModalTransition::presentationController(
    const std::shared_ptr<platform::UIViewController>& presented,
    const std::shared_ptr<platform::UIViewController>& presenting, const std::shared_ptr<platform::UIViewController>&) {
  // The source controller plays no part; only the presented and presenting pair is passed on.
  return platform::make<PresentationController>(presented, presenting);
}

}  // namespace morvik
