/*
 * Hides views marked to step aside and records, under a private key, only the ones it changed from
 * visible to hidden, so showAfterSkeleton shows exactly those again and clears the record.
 */
#include "skeleton/SkeletonVisibility.h"

#include "skeleton/SkeletonViewProperties.h"

namespace morvik {

namespace {

const char hiddenBySkeletonKey = 0;

}  // namespace

void SkeletonVisibility::hideForSkeleton(platform::UIView& view) {
  if (!SkeletonViewProperties::isHiddenWhenSkeletonIsActive(view)) {
    return;
  }
  if (!view.isHidden()) {
    view.setAssociatedObject(&hiddenBySkeletonKey, true);
  }
  view.setHidden(true);
}

void SkeletonVisibility::showAfterSkeleton(platform::UIView& view) {
  if (view.associatedObject<bool>(&hiddenBySkeletonKey, false)) {
    view.removeAssociatedObject(&hiddenBySkeletonKey);
    view.setHidden(false);
  }
}

}  // namespace morvik
