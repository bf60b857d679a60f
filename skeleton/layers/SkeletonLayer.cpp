/*
 * Builds and drives the placeholder layer of one view. The constructor chooses a gradient or plain
 * layer, sizes it from SkeletonSize, rounds it, adds text-line bars when the view has lines, and
 * tints it. Colour and animation work goes leaf by leaf through SkeletonLayerTint. Fading in and
 * out goes through LayerTransactions when the transition has a cross-dissolve duration. The holder
 * is weak, so methods that need the view first check that it still exists.
 */
#include "skeleton/layers/SkeletonLayer.h"

#include <limits>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/layers/LayerTransactions.h"
#include "skeleton/layers/SkeletonAnimations.h"
#include "skeleton/layers/SkeletonLayerTint.h"
#include "skeleton/layers/SkeletonSize.h"
#include "skeleton/text/MultilinesLayers.h"

namespace morvik {

using platform::CALayer;
using platform::UIView;

namespace {

// Above every sublayer the view has.
constexpr std::uint32_t topmostSublayerIndex = std::numeric_limits<std::uint32_t>::max();

// Unlike the constructor, which adds bars, this repositions the bars already on the mask for the
// holder's current size.
void placeLines(const CALayer& mask, const UIView& holder) {
  if (const auto node = SkeletonTextNode::withLines(holder)) {
    MultilinesLayers::updateMultilinesLayers(mask, SkeletonMultilinesLayerConfig::make(*node, mask, &holder));
  }
}

}  // namespace

SkeletonLayer::SkeletonLayer(SkeletonType type, const std::vector<std::shared_ptr<platform::UIColor>>& colors,
                             const std::shared_ptr<UIView>& view)
    : maskLayer(type == SkeletonType::gradient ? platform::make<platform::CAGradientLayer>()
                                               : platform::make<CALayer>()),
      holder(view) {
  // With its anchor at the top-left corner, the layer's position is its top-left corner, so the
  // bounds grow right and down from the view's origin.
  maskLayer->setAnchorPoint({0, 0});
  maskLayer->setBounds(SkeletonSize::placeholderBounds(*view));
  maskLayer->setCornerRadius(SkeletonViewProperties::skeletonCornerRadius(*view));
  if (const auto node = SkeletonTextNode::withLines(*view)) {
    MultilinesLayers::addMultilinesLayers(*maskLayer,
                                          SkeletonMultilinesLayerConfig::make(*node, *maskLayer, view.get()));
  }
  // Tinted for the view's traits as they are at construction; later trait changes arrive through
  // tint().
  tint(colors, view->traitCollection());
}

SkeletonType SkeletonLayer::type() const {
  // The type is read from the layer's class rather than stored, so it always matches the choice
  // the constructor made.
  return dynamic_cast<const platform::CAGradientLayer*>(maskLayer.get()) != nullptr ? SkeletonType::gradient
                                                                                    : SkeletonType::solid;
}

void SkeletonLayer::updateBounds() const {
  const auto view = holder.lock();
  if (!view) {
    return;
  }
  maskLayer->setBounds(SkeletonSize::placeholderBounds(*view));
  placeLines(*maskLayer, *view);
}

void SkeletonLayer::tint(const std::vector<std::shared_ptr<platform::UIColor>>& colors,
                         const std::optional<platform::UITraitCollection>& traits) const {
  SkeletonLayerTint::tint(maskLayer, colors, traits);
}

void SkeletonLayer::startAnimation(const SkeletonLayerAnimation& animation,
                                   const std::function<void()>& completion) const {
  // The default maker is built once per call and shared by every leaf.
  const SkeletonLayerAnimation maker =
      animation ? animation : SkeletonAnimationBuilder::defaultAnimation(type(), holder);
  // Each leaf gets its own transaction, so `completion` can run once per leaf: three times for a
  // label with three line bars.
  SkeletonLayerTint::forEachLeafLayer(maskLayer, [&](const std::shared_ptr<CALayer>& leaf) {
    if (auto made = maker(leaf)) {
      LayerTransactions::addAnimation(*leaf, std::move(made), animationKey, completion);
    }
  });
}

void SkeletonLayer::stopAnimation(const std::string& key) const {
  SkeletonLayerTint::forEachLeafLayer(maskLayer,
                                      [&key](const std::shared_ptr<CALayer>& leaf) { leaf->removeAnimation(key); });
}

void SkeletonLayer::insert(UIView& view, const SkeletonTransitionStyle& transition,
                           std::function<void()> completion) const {
  // Inserting at the largest index puts the placeholder above every sublayer the view already has.
  view.layer()->insertSublayer(maskLayer, topmostSublayerIndex);
  if (const auto duration = transition.crossDissolveDuration()) {
    LayerTransactions::setOpacity(*maskLayer, 0, 1, *duration, std::move(completion));
  } else {
    // The completion is posted rather than called. addSkeletonLayer sets the status to `on` after
    // insert returns, and the completion checks that status.
    platform::DispatchQueue::main()->async(std::move(completion));
  }
}

void SkeletonLayer::remove(const SkeletonTransitionStyle& transition, std::function<void()> completion) const {
  const auto duration = transition.crossDissolveDuration();
  // Unlike insert, removal without a fade is synchronous: the completion runs before remove
  // returns.
  if (!duration) {
    maskLayer->removeFromSuperlayer();
    completion();
    return;
  }
  // The lambda holds the mask itself, so the layer lives until the fade ends even if no
  // SkeletonLayer still refers to it.
  LayerTransactions::setOpacity(*maskLayer, 1, 0, *duration, [mask = maskLayer, completion = std::move(completion)] {
    mask->removeFromSuperlayer();
    completion();
  });
}

}  // namespace morvik
