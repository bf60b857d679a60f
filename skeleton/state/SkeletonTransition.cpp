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
  const auto shared = platform::sharedFrom(&view);
  platform::UIView::transition(
      shared, *duration, platform::UIViewAnimationOptions::transitionCrossDissolve(),
      [weak = std::weak_ptr<platform::UIView>(shared), block] {
        if (const auto alive = weak.lock()) {
          block(*alive);
        }
      },
      nullptr);
}

}  // namespace morvik
