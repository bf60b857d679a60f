#pragma once

#include <string>

#include "platform/uikit/UIView.h"

namespace morvik {

// Restarts a root's skeleton animation when the app comes back from the
// background. Going to the background stores, in the standard user
// defaults, whether the root's skeleton is active and animated; becoming
// active again restarts the default animation when it was; termination
// stores false. The value is one for the process, whichever root wrote it
// last. Main thread only.
struct SkeletonApplicationState {
  static inline const std::string needAnimateSkeletonKey = "needAnimateSkeleton";

  // Follows the three application notifications for `root`; a second call
  // replaces the first.
  static void addObservers(platform::UIView& root);
  static void removeObservers(platform::UIView& root);
};

}  // namespace morvik
