/*
 * Queues the blocks joined to a transition until the driving side moves it on. Completions collect
 * until finish, and alongside animations wait until startAnimations supplies a runner, after which
 * new ones run at once through it. finish starts the animations if that never happened, then marks
 * the coordinator done and runs the completions in the order they were given.
 */
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"

#include <utility>

#include "platform/uikit/UIView.h"

namespace platform {

bool UIViewControllerTransitionCoordinator::animateAlongsideTransition(Block animation, Block completion) {
  // Once finished, nothing is queued, including the completion.
  if (finished_) {
    return false;
  }
  if (completion) {
    completions_.push_back(std::move(completion));
  }
  if (animation) {
    if (started_) {
      runAlongside(animation);
    } else {
      pendingAnimations_.push_back(std::move(animation));
    }
  }
  return true;
}

void UIViewControllerTransitionCoordinator::startAnimations(
    std::function<void(const std::function<void()>& block)> run) {
  if (started_ || finished_) {
    return;
  }
  const auto self = sharedFrom(this);
  started_ = true;
  run_ = std::move(run);
  // The queue is swapped out before it runs; started_ is already true, so a block that adds
  // another block has it run at once instead of losing it.
  for (const Block& animation : std::exchange(pendingAnimations_, {})) {
    runAlongside(animation);
  }
}

void UIViewControllerTransitionCoordinator::finish() {
  if (finished_) {
    return;
  }
  const auto self = sharedFrom(this);
  if (!started_) {
    // Starting with a null runner makes any waiting animations apply without animation.
    startAnimations(nullptr);
  }
  // Set before the completions run, so a completion that tries to join gets false.
  finished_ = true;
  for (const Block& completion : std::exchange(completions_, {})) {
    completion(*context_);
  }
}

void UIViewControllerTransitionCoordinator::runAlongside(const Block& animation) {
  // The block may run later (an animator that has not started yet): it keeps the context.
  const auto block = [context = context_, animation] { animation(*context); };
  if (run_) {
    run_(block);
  } else {
    UIView::performWithoutAnimation(block);
  }
}

}  // namespace platform
