#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// Views marked `isHiddenWhenSkeletonIsActive` step aside while a skeleton
// shows. The skeleton remembers which views it hid, so that hiding the
// skeleton shows exactly those again, whether or not they took part in it
// otherwise (a view that is not skeletonable is hidden all the same), and
// leaves a view the host had hidden itself as it was. Main thread only.
struct SkeletonVisibility {
  // Hides the view when it is marked, remembering it when it was visible.
  static void hideForSkeleton(platform::UIView& view);
  // Shows the view again when the skeleton hid it.
  static void showAfterSkeleton(platform::UIView& view);
};

}  // namespace morvik
