#include "skeleton/flow/SkeletonActivity.h"

#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonChildren.h"

namespace morvik {

bool SkeletonActivity::isActive(const platform::UIView& view) {
  if (const auto known = answers_.find(&view); known != answers_.end()) {
    return known->second.active;
  }
  bool active = SkeletonViewProperties::skeletonStatus(view) == SkeletonStatus::on;
  if (!active) {
    for (const auto& child : SkeletonChildren::subviewsSkeletonables(view)) {
      if (isActive(*child)) {
        active = true;
        break;
      }
    }
  }
  answers_.emplace(&view, Answer{platform::sharedFrom(&view), active});
  return active;
}

}  // namespace morvik
