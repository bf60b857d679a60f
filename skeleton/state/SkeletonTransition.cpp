#include "skeleton/state/SkeletonTransition.h"

#include "skeleton/SkeletonViewProperties.h"

namespace morvik {

void SkeletonTransition::run(platform::UIView& view, const std::function<void(platform::UIView& view)>& block) {
  const auto transition = SkeletonViewProperties::currentSkeletonTransition(view);
  const auto duration = transition ? transition->crossDissolveDuration() : std::nullopt;
  if (!duration) {
    block(view);
    return;
  }
  // The transition runs its changes before it returns: the block is neither
  // copied nor kept, and the view is held for it.
  platform::UIView::transition(
      platform::sharedFrom(&view), *duration, platform::UIViewAnimationOptions::transitionCrossDissolve(),
      [&view, &block] { block(view); }, nullptr);
}

}  // namespace morvik
