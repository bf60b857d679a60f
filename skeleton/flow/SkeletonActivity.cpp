/*
 * Decides whether a view is active from its own status or from any active skeletonable child. Each
 * answer is noted on the view under the walk's number, so asking again in the same walk reads the
 * note.
 */
#include "skeleton/flow/SkeletonActivity.h"

#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/flow/SkeletonChildren.h"

namespace morvik {

namespace {

std::uint64_t nextWalk() {
  static std::uint64_t walks = 0;
  return ++walks;
}

}  // namespace

SkeletonActivity::SkeletonActivity() : walk_(nextWalk()) {}

bool SkeletonActivity::isActive(const platform::UIView& view) {
  auto* const memo = SkeletonViewProperties::activityMemo(view);
  if (memo != nullptr && memo->walk == walk_) {
    return memo->active;
  }
  // Stops at the first active child. A view with no memo is worked out again on each ask.
  bool active = SkeletonViewProperties::skeletonStatus(view) == SkeletonStatus::on;
  if (!active) {
    for (const auto& child : SkeletonChildren::subviewsSkeletonables(view)) {
      if (isActive(*child)) {
        active = true;
        break;
      }
    }
  }
  if (memo != nullptr) {
    *memo = {walk_, active};
  }
  return active;
}

}  // namespace morvik
