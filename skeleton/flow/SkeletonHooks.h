#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// The process-wide hooks a skeleton needs while it shows: after every
// layout, an active view lays its placeholders out again; after every
// change of traits, an active skeletonable view re-applies its
// configuration (so colours follow light and dark). They go in and come
// out on the main queue 0.01 s after a show or a hide asks. They come out
// only when no view a show walked is still skeletonised, so hiding one
// tree leaves them in for another. Main thread only.
struct SkeletonHooks {
  // For each view a show walks: the hooks go in unless they are in, and
  // then the view lays its skeleton out.
  static void scheduleInstall(platform::UIView& view);
  // For each view a hide walks.
  static void scheduleRemoval();

  static bool areInstalled();
  // Takes the hooks out and forgets the views shows walked, for tests.
  static void resetForTesting();
};

}  // namespace morvik
