/*
 * Runs a panel's modal present and dismiss as interruptible transitions driven by the panel's own
 * core. The first request for the interruptible animator suspends the core and asks it to move:
 * show, or go to hidden. That move leaves a transition animator on the core, and later requests
 * return it. animateTransition only starts it. When the move ends, the completion built here
 * resumes the core and completes the platform transition, reporting success unless the context was
 * cancelled.
 */
#include "panel/modal/ModalTransitionAnimators.h"

#include <functional>

#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/Core.h"
#include "panel/modal/PresentedPanel.h"
#include "platform/swift/FatalError.h"

namespace morvik {

using platform::UITransitionContextViewControllerKey;
using platform::UIViewControllerContextTransitioning;

namespace {

// Ends a suspended move: the core runs its animators itself again, and
// the transition completes unless it was cancelled meanwhile. The context
// is held weakly: the platform keeps it until the transition completes.
std::function<void()> completingTransition(const std::shared_ptr<SheetPanelController>& panel,
                                           const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  // Both are held weakly, so the closure stored with the move does not keep them alive. If the
  // panel is gone, the resume is skipped; if the context is gone, completion is skipped.
  return [weakPanel = std::weak_ptr<SheetPanelController>(panel),
          weakContext = std::weak_ptr<UIViewControllerContextTransitioning>(context)] {
    if (const auto presented = weakPanel.lock()) {
      presented->core()->setSuspended(false);
    }
    if (const auto transition = weakContext.lock()) {
      transition->completeTransition(!transition->transitionWasCancelled());
    }
  };
}

}  // namespace

platform::TimeInterval ModalPresentTransition::transitionDuration(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  // A presenting animator toward the layout's initial state is made only to read its duration; it
  // is never started.
  const auto panel = requiredPanel(context->viewController(UITransitionContextViewControllerKey::to));
  return panel->defaultPresentingAnimator(panel->layout()->initialState())->duration();
}

std::shared_ptr<platform::UIViewPropertyAnimator> ModalPresentTransition::interruptibleAnimator(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  const auto panel = requiredPanel(context->viewController(UITransitionContextViewControllerKey::to));
  const auto& core = panel->core();
  // The platform may ask for the interruptible animator and then call animateTransition, which
  // asks again; only the first call starts a move.
  if (!core->transitionAnimator()) {
    core->setSuspended(true);
    panel->show(true, completingTransition(panel, context));
  }
  // If the core still has no animator after the show request, the panel did not move, and the
  // message names the state it was in.
  if (!core->transitionAnimator()) {
    platform::fatalError("The panel state must be `hidden` but it is `" + core->state()->description() + "`");
  }
  return core->transitionAnimator();
}

void ModalPresentTransition::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  interruptibleAnimator(context)->startAnimation();
}

platform::TimeInterval ModalDismissTransition::transitionDuration(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  const auto panel = requiredPanel(context->viewController(UITransitionContextViewControllerKey::from));
  // The zero velocity is only for measuring; the real dismissal animator comes from core->move.
  return panel->defaultDismissingAnimator({0, 0})->duration();
}

std::shared_ptr<platform::UIViewPropertyAnimator> ModalDismissTransition::interruptibleAnimator(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  const auto panel = requiredPanel(context->viewController(UITransitionContextViewControllerKey::from));
  const auto& core = panel->core();
  if (!core->transitionAnimator()) {
    core->setSuspended(true);
    core->move(core->state(), SheetPanelState::Hidden(), true, completingTransition(panel, context));
  }
  if (!core->transitionAnimator()) {
    platform::fatalError("The panel has no animator to be dismissed with");
  }
  return core->transitionAnimator();
}

void ModalDismissTransition::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  interruptibleAnimator(context)->startAnimation();
}

}  // namespace morvik
