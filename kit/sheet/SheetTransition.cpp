/*
 * Builds and runs the spring animators that slide a bottom sheet up from below its container and
 * back down by its own height. interruptibleAnimator picks the direction from isPresenting_ and
 * reuses the animator already built for it, so animateTransition and a finger driving the
 * dismissal through the percent-driven base act on one animator. Each built animator reports its
 * outcome to the context on completion, then clears its stored pointer, so the next transition in
 * that direction builds a fresh one.
 */
#include "kit/sheet/SheetTransition.h"

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"

namespace morvik {
namespace {

using platform::UIViewAnimatingPosition;
using platform::UIViewPropertyAnimator;
using Context = platform::UIViewControllerContextTransitioning;

}  // namespace

std::shared_ptr<platform::UIViewControllerInteractiveTransitioning> SheetTransition::interactionController() {
  // The same object, seen as its percent-driven base, so the dismissal's update, finish and cancel
  // reach the transition that owns the animators.
  return std::static_pointer_cast<platform::UIPercentDrivenInteractiveTransition>(platform::sharedFrom(this));
}

platform::TimeInterval SheetTransition::transitionDuration(const std::shared_ptr<Context>&) {
  return animationDuration;
}

void SheetTransition::animateTransition(const std::shared_ptr<Context>& context) {
  // If interruptibleAnimator already built this direction's animator, that same one is started
  // here rather than a second one.
  interruptibleAnimator(context)->startAnimation();
}

std::shared_ptr<UIViewPropertyAnimator> SheetTransition::interruptibleAnimator(
    const std::shared_ptr<Context>& context) {
  // The flag is set by the transitioning delegate before each use.
  if (isPresenting_) {
    return presentationAnimator_ ? presentationAnimator_ : makePresentationAnimator(context);
  }
  return dismissAnimator_ ? dismissAnimator_ : makeDismissAnimator(context);
}

std::shared_ptr<UIViewPropertyAnimator> SheetTransition::makePresentationAnimator(
    const std::shared_ptr<Context>& context) {
  const auto controller = context->viewController(platform::UITransitionContextViewControllerKey::to);
  const auto view = context->view(platform::UITransitionContextViewKey::to);
  const auto container = context->containerView();
  // Nothing to move: the returned animator has no animations or completions and is not kept in
  // presentationAnimator_.
  if (!controller || !view || !container) {
    return platform::make<UIViewPropertyAnimator>(animationDuration, platform::UIViewAnimationCurve::easeInOut);
  }
  // Stored before use so later calls to interruptibleAnimator during this transition return this
  // same animator.
  presentationAnimator_ = platform::make<UIViewPropertyAnimator>(animationDuration, dampingRatio);
  const platform::CGRect end = context->finalFrame(*controller);
  platform::CGRect start = end;
  // The start frame is the final one with its top at the container's bottom edge: a final frame at
  // y 500, 300 tall, in an 800-tall container starts at y 800 and rises 300.
  start.origin.y = container->frame().maxY();
  view->setFrame(start);
  // Added only after being placed below the edge, so the sheet is not seen at its final frame
  // before the animation runs.
  container->addSubview(view);
  presentationAnimator_->addAnimations([view, end] { view->setFrame(end); });
  // The context is held weakly so the animator does not keep it alive. Reversed to its start, or
  // cancelled, the transition is reported as not completed.
  presentationAnimator_->addCompletion([weakContext = std::weak_ptr(context)](UIViewAnimatingPosition position) {
    if (const auto liveContext = weakContext.lock()) {
      liveContext->completeTransition(position == UIViewAnimatingPosition::end &&
                                      !liveContext->transitionWasCancelled());
    }
  });
  // Runs after the completion above; the weak pointer avoids a cycle between this object and the
  // animator it owns.
  presentationAnimator_->addCompletion([weakSelf = platform::weakFrom(this)](UIViewAnimatingPosition) {
    if (const auto self = weakSelf.lock()) {
      self->presentationAnimator_.reset();
    }
  });
  return presentationAnimator_;
}

std::shared_ptr<UIViewPropertyAnimator> SheetTransition::makeDismissAnimator(const std::shared_ptr<Context>& context) {
  const auto view = context->view(platform::UITransitionContextViewKey::from);
  if (!view) {
    return platform::make<UIViewPropertyAnimator>(animationDuration, platform::UIViewAnimationCurve::easeInOut);
  }
  dismissAnimator_ = platform::make<UIViewPropertyAnimator>(animationDuration, dampingRatio);
  dismissAnimator_->addAnimations([view] {
    platform::CGRect frame = view->frame();
    // Moves the frame down by its own height: y 500 with height 300 goes to y 800, so its top
    // lands where its bottom was.
    frame.origin.y = frame.maxY();
    view->setFrame(frame);
  });
  dismissAnimator_->addCompletion([weakContext = std::weak_ptr(context), view](UIViewAnimatingPosition position) {
    const auto liveContext = weakContext.lock();
    if (!liveContext) {
      return;
    }
    // Only a run to the end takes the sheet out of the hierarchy; stopped at any other position (a
    // cancelled drag) the sheet stays and the dismissal reports false.
    if (position == UIViewAnimatingPosition::end) {
      view->removeFromSuperview();
      liveContext->completeTransition(!liveContext->transitionWasCancelled());
    } else {
      liveContext->completeTransition(false);
    }
  });
  // Clears the stored animator so the next dismissal, or a later drag, starts from a fresh one.
  dismissAnimator_->addCompletion([weakSelf = platform::weakFrom(this)](UIViewAnimatingPosition) {
    if (const auto self = weakSelf.lock()) {
      self->dismissAnimator_.reset();
    }
  });
  return dismissAnimator_;
}

}  // namespace morvik
