#pragma once

#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonConfig.h"

namespace morvik {

// A leaf view's placeholder layer: putting it on, keeping it in step with
// a configuration, animating it and taking it off. The view keeps it as its
// `skeletonLayer` (SkeletonViewProperties). Main thread only.
struct ViewSkeletonLayer {
  // Builds the view's placeholder from `config`, puts it on top (fading in
  // with a cross-dissolve) and sets the status `on` at once. Once it is in,
  // a text view scrolls back to the top and, when `config.animated`, the
  // animation starts, unless the view has lost that placeholder meanwhile.
  static void addSkeletonLayer(platform::UIView& view, const SkeletonConfig& config);

  // Resizes and recolours the view's placeholder, and starts or stops its animation.
  static void updateSkeletonLayer(platform::UIView& view, const SkeletonConfig& config);

  // On a view with status `on`, a placeholder and a configuration: stops
  // the animation, sets the status `off` and takes the placeholder off with
  // the configuration's transition. Once it is off, the view forgets its
  // placeholder and configuration, unless it has a new placeholder by then.
  static void removeSkeletonLayer(platform::UIView& view);

  // Marks the view animated and starts its placeholder's animation
  // (`animation`, or the default of its type). The mark is cleared when the
  // animation ends, unless a newer one has taken its place.
  static void startSkeletonAnimation(platform::UIView& view, const SkeletonLayerAnimation& animation);
};

}  // namespace morvik
