/*
 * Drives a transition's interruptible animator from percentages. startInteractiveTransition keeps
 * the context weakly and the animator strongly. update, pause, finish and cancel act only while
 * runningContext reports the transition not yet completed. Each call scrubs or resumes the
 * animator, when there is one, and reports to the context. percentComplete_ keeps the last
 * fraction for a later start, and settle resets it to 0.
 */
#include "platform/uikit/controllers/UIPercentDrivenInteractiveTransition.h"

#include <algorithm>

#include "platform/uikit/animation/UIViewPropertyAnimator.h"
#include "platform/uikit/controllers/TransitionContext.h"

namespace platform {

void UIPercentDrivenInteractiveTransition::startInteractiveTransition(
    const std::shared_ptr<UIViewControllerContextTransitioning>& context) {
  // A context of another type becomes null, so later calls find nothing running.
  const auto running = std::dynamic_pointer_cast<TransitionContext>(context);
  context_ = running;
  // The previous transition's animator is dropped.
  animator_.reset();
  if (!running || !running->animator()) {
    return;
  }
  const auto& animator = running->animator();
  // Plain start: the animation runs, and its interruptible animator is kept so that update and
  // pause can interrupt it.
  if (!wantsInteractiveStart_) {
    animator->animateTransition(context);
    animator_ = animator->interruptibleAnimator(context);
    return;
  }
  animator_ = animator->interruptibleAnimator(context);
  // No interruptible animator: the transition just animates, and drivenAnimator stays null.
  if (!animator_) {
    animator->animateTransition(context);
    return;
  }
  animator_->pauseAnimation();
  // Starts at the stored fraction: update(0.4) before the start begins at 0.4.
  animator_->setFractionComplete(percentComplete_);
  running->updateInteractiveTransition(percentComplete_);
}

void UIPercentDrivenInteractiveTransition::setCompletionSpeed(CGFloat speed) {
  // Zero and negative speeds are ignored, so settle never divides by zero.
  if (speed > 0) {
    completionSpeed_ = speed;
  }
}

std::shared_ptr<TransitionContext> UIPercentDrivenInteractiveTransition::runningContext() const {
  auto context = context_.lock();
  return context && !context->hasCompleted() ? context : nullptr;
}

std::shared_ptr<UIViewPropertyAnimator> UIPercentDrivenInteractiveTransition::drivenAnimator() const {
  return runningContext() ? animator_ : nullptr;
}

CGFloat UIPercentDrivenInteractiveTransition::percentComplete() const {
  if (const auto animator = drivenAnimator()) {
    return animator->fractionComplete();
  }
  return percentComplete_;
}

TimeInterval UIPercentDrivenInteractiveTransition::duration() const {
  const auto context = runningContext();
  return context ? context->transitionDuration() : 0;
}

void UIPercentDrivenInteractiveTransition::update(CGFloat percentComplete) {
  // Stored clamped even with nothing running: 1.3 becomes 1 and -0.2 becomes 0.
  percentComplete_ = std::clamp(percentComplete, 0.0, 1.0);
  const auto context = runningContext();
  if (!context) {
    return;
  }
  if (const auto animator = drivenAnimator()) {
    // A running animation is paused first, so the scrubbed fraction holds.
    if (animator->isRunning()) {
      animator->pauseAnimation();
    }
    animator->setFractionComplete(percentComplete_);
  }
  context->updateInteractiveTransition(percentComplete_);
}

void UIPercentDrivenInteractiveTransition::pause() {
  const auto context = runningContext();
  if (!context) {
    return;
  }
  if (const auto animator = drivenAnimator()) {
    animator->pauseAnimation();
    // Keeps the fraction reached, so percentComplete and a later update start from it.
    percentComplete_ = animator->fractionComplete();
  }
  context->pauseInteractiveTransition();
}

void UIPercentDrivenInteractiveTransition::finish() { settle(true); }

void UIPercentDrivenInteractiveTransition::cancel() { settle(false); }

void UIPercentDrivenInteractiveTransition::settle(bool toEnd) {
  const auto context = runningContext();
  if (!context) {
    return;
  }
  // Keeps this object alive through the calls below, which may release the context's hold on it.
  const auto self = sharedFrom(this);
  if (toEnd) {
    context->finishInteractiveTransition();
  } else {
    context->cancelInteractiveTransition();
  }
  if (const auto animator = drivenAnimator()) {
    const CGFloat fraction = animator->fractionComplete();
    animator->setReversed(!toEnd);
    const CGFloat left = toEnd ? 1 - fraction : fraction;
    // Passed as a duration factor: finishing at 0.25 with speed 2 gives 0.75 / 2 = 0.375, while
    // cancelling at 0.25 reverses with 0.25 / 2 = 0.125.
    animator->continueAnimation(nullptr, left / completionSpeed_);
  }
  percentComplete_ = 0;
}

}  // namespace platform
