#include "platform/uikit/controllers/CoverVerticalTransition.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"

namespace platform {

TimeInterval CoverVerticalTransition::transitionDuration(const std::shared_ptr<UIViewControllerContextTransitioning>&) {
  return duration;
}

void CoverVerticalTransition::animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  const auto container = context->containerView();
  // Presenting moves the incoming view. Dismissing moves the outgoing one.
  const auto key = presenting_ ? UITransitionContextViewKey::to : UITransitionContextViewKey::from;
  const auto controllerKey =
      presenting_ ? UITransitionContextViewControllerKey::to : UITransitionContextViewControllerKey::from;
  const auto view = context->view(key);
  const auto controller = context->viewController(controllerKey);
  // When the container, view or controller is missing, the transition completes at once without
  // motion.
  if (!container || !view || !controller) {
    context->completeTransition(!context->transitionWasCancelled());
    return;
  }
  const CGFloat drop = container->bounds().height();
  // Presenting ends at the final frame and starts one container height lower. With a height of 800
  // and a final y of 0, it starts at y 800. Dismissing starts from the current frame and ends one
  // height lower.
  CGRect end = presenting_ ? context->finalFrame(*controller) : view->frame();
  if (presenting_) {
    // The start frame and the insertion are applied without animation, so only the rise is
    // animated.
    UIView::performWithoutAnimation([&] {
      CGRect start = end;
      start.origin.y += drop;
      view->setFrame(start);
      if (view->superview() != container) {
        container->addSubview(view);
      }
    });
  } else {
    end.origin.y += drop;
  }
  // The completion holds the context by value, so the context outlives this call until the motion
  // ends.
  UIView::animate(
      duration, 0, UIViewAnimationOptions::curveEaseInOut(), [&] { view->setFrame(end); },
      [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
}

}  // namespace platform
