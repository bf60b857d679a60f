#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITraitCollection.h"

namespace morvik {

// Colouring and animating act on the leaves of a placeholder's layer tree:
// a layer without text-line sublayers is its own leaf, otherwise each line is.
struct SkeletonLayerTint {
  using LeafVisit = std::function<void(const std::shared_ptr<platform::CALayer>& leaf)>;
  // Visits the leaves in order without gathering them: every show, hide and
  // animation start walks each placeholder's leaves.
  static void forEachLeafLayer(const std::shared_ptr<platform::CALayer>& layer, const LeafVisit& visit);

  // On each leaf: a gradient layer takes all colours as its stops, any other
  // layer the first as its background (none without colours). Dynamic
  // colours are resolved for `traits` when given, else for the current traits.
  static void tint(const std::shared_ptr<platform::CALayer>& layer,
                   const std::vector<std::shared_ptr<platform::UIColor>>& colors,
                   const std::optional<platform::UITraitCollection>& traits);
};

}  // namespace morvik
