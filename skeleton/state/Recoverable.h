#pragma once

#include "platform/uikit/UIView.h"

namespace morvik {

// Saving, blanking and restoring the look of a leaf view around its
// placeholder, by the view's kind: labels, text views, text fields, image
// views, buttons and table headers and footers each keep what they show
// (their own Recoverable…State besides the RecoverableViewState every view
// keeps); any other view keeps the common part alone. Main thread only.
struct Recoverable {
  // Records the look; a save overwrites the previous record.
  static void saveViewState(platform::UIView& view);
  // Blanks the view for its placeholder.
  static void prepareViewForSkeleton(platform::UIView& view);
  // Puts the recorded look back. Unless `forced`, what the host changed
  // while the skeleton showed (a colour, an image, a placeholder) is kept.
  static void recoverViewState(platform::UIView& view, bool forced);
};

}  // namespace morvik
