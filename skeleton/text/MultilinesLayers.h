#pragma once

#include <memory>
#include <vector>

#include "platform/quartzcore/CALayer.h"
#include "skeleton/text/SkeletonMultilinesLayerConfig.h"

namespace morvik {

// The text lines inside a placeholder layer: one bar per line, spaced
// evenly from the top padding, the last one shorter.
struct MultilinesLayers {
  // The placeholder's line layers, in order.
  static std::vector<std::shared_ptr<platform::CALayer>> skeletonSublayers(const platform::CALayer& layer);
  // Whether `sublayer` is one of a placeholder's line layers.
  static bool isSkeletonSublayer(const platform::CALayer& sublayer);

  // How many lines of the config's height and spacing fit in the layer's
  // height less its padding (rounded, halves away from zero): 0 when none
  // fit, else at least 1, and no more than the points of that height.
  static int lineCount(const platform::CALayer& layer, const SkeletonMultilinesLayerConfig& config);

  // Adds the lines to a placeholder being built: `config.lines`, or as many
  // as fit when it is below 1. No lines at all leaves one plain block.
  static void addMultilinesLayers(platform::CALayer& layer, const SkeletonMultilinesLayerConfig& config);

  // Lays the lines out again for the layer's bounds: full width between the
  // paddings (leading first for right-to-left text), the last line aligned
  // by the config's alignment, and all of them centred vertically when the
  // config asks.
  static void updateMultilinesLayers(const platform::CALayer& layer, const SkeletonMultilinesLayerConfig& config);
};

}  // namespace morvik
