#pragma once

#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonConfig.h"

namespace morvik {

// Showing, updating and hiding the skeleton of a view tree. The walks go
// through the skeletonable children (SkeletonChildren); leaves record and
// blank their look and get a placeholder, tables and collections get
// placeholder rows (CollectionSkeleton). A root shown with notification
// gets a flow handler, which posts each step and follows the app's state
// until the root is hidden. Main thread only.
struct SkeletonFlow {
  static void showSkeleton(platform::UIView& root, const SkeletonConfig& config, bool notifyDelegate);
  // Re-applies `config` to an active skeleton.
  static void updateSkeleton(platform::UIView& root, const SkeletonConfig& config, bool notifyDelegate);
  // Takes the skeleton off with `transition` and restores the views.
  static void hideSkeleton(platform::UIView& root, bool reloadDataAfter, const SkeletonTransitionStyle& transition);

  // The view carries a skeleton, or a skeletonable descendant does.
  static bool isSkeletonActive(const platform::UIView& view);

  // The show walk from `view`; as root it tells the flow handler, if any,
  // that the tree is shown. Cells a placeholder table produces start here.
  static void showSkeletonTree(platform::UIView& view, const SkeletonConfig& config, bool isRoot);

  // Sizes the placeholders of the tree's leaves again and starts the
  // animation of those that should animate and do not yet.
  static void layoutSkeletonIfNeeded(platform::UIView& view);
  // Starts the animation on every leaf (`animation`, or the default).
  static void startSkeletonAnimation(platform::UIView& view, const SkeletonLayerAnimation& animation);
};

}  // namespace morvik
