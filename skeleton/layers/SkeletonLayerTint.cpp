/*
 * Finds the leaves of a placeholder layer tree and colours them. A layer with no sublayers is a
 * leaf. When a layer has sublayers, only those that MultilinesLayers recognises as skeleton lines
 * are followed, recursively. A layer whose sublayers are all non-line layers is visited itself.
 * tint resolves each colour for the given traits and applies it as gradient stops or as a
 * background.
 */
#include "skeleton/layers/SkeletonLayerTint.h"

#include "platform/quartzcore/CAGradientLayer.h"
#include "skeleton/text/MultilinesLayers.h"

namespace morvik {

using platform::CALayer;
using platform::CGColorRef;
using platform::UIColor;

namespace {

// With traits, a dynamic colour resolves for them; without traits, cgColor gives its value for the
// current traits.
CGColorRef resolve(const UIColor& color, const std::optional<platform::UITraitCollection>& traits) {
  return traits ? color.resolvedColor(*traits)->cgColor() : color.cgColor();
}

void tintLeaf(CALayer& leaf, const std::vector<std::shared_ptr<UIColor>>& colors,
              const std::optional<platform::UITraitCollection>& traits) {
  // The gradient test must come first, because a gradient layer is also a CALayer. Stops keep the
  // order of `colors`.
  if (auto* gradient = dynamic_cast<platform::CAGradientLayer*>(&leaf)) {
    std::vector<CGColorRef> stops;
    stops.reserve(colors.size());
    for (const auto& color : colors) {
      stops.push_back(resolve(*color, traits));
    }
    gradient->setColors(std::move(stops));
    return;
  }
  // A plain leaf uses only the first colour and ignores the rest.
  leaf.setBackgroundColor(colors.empty() ? nullptr : resolve(*colors.front(), traits));
}

}  // namespace

void SkeletonLayerTint::forEachLeafLayer(const std::shared_ptr<CALayer>& layer, const LeafVisit& visit) {
  if (layer->sublayers().empty()) {
    visit(layer);
    return;
  }
  // Walked over a copy: a visit may run the host's animation maker, which
  // may change the layer tree.
  const std::vector<std::shared_ptr<CALayer>> sublayers = layer->sublayers();
  // With a mask holding three line bars, the three bars are visited and the mask is not. Non-line
  // sublayers are never visited.
  bool hasLines = false;
  for (const auto& sublayer : sublayers) {
    if (MultilinesLayers::isSkeletonSublayer(*sublayer)) {
      hasLines = true;
      forEachLeafLayer(sublayer, visit);
    }
  }
  if (!hasLines) {
    visit(layer);
  }
}

void SkeletonLayerTint::tint(const std::shared_ptr<CALayer>& layer, const std::vector<std::shared_ptr<UIColor>>& colors,
                             const std::optional<platform::UITraitCollection>& traits) {
  forEachLeafLayer(layer, [&](const std::shared_ptr<CALayer>& leaf) { tintLeaf(*leaf, colors, traits); });
}

}  // namespace morvik
