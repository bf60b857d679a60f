#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// The process-wide hooks a skeleton needs while it shows: after every
// layout, an active view lays its placeholders out again; after every
// change of traits, an active skeletonable view re-applies its
// configuration (so colours follow light and dark). They go in and come
// out on the main queue 0.01 s after a show or a hide asks. They come out
// only when no view carries a skeleton any more, so hiding one tree leaves
// them in for another. Main thread only.
struct SkeletonHooks {
  // For the view a show walk starts from: the hooks go in unless they are
  // in, and then the view lays its skeleton out.
  static void scheduleInstall(platform::UIView& view);
  // For a hide walk that finds its view skeletonised.
  static void scheduleRemoval();

  static bool areInstalled();
  // Takes the hooks out, for tests.
  static void resetForTesting();
};

}  // namespace morvik
