#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITraitCollection.h"
#include "skeleton/SkeletonConfig.h"

namespace platform {
class UIView;
}

namespace morvik {

// The placeholder of one view: a layer hung from the view's top-left corner
// on top of its own layers (a gradient layer for a gradient skeleton, a plain
// one for a solid skeleton), sized from the view's frame and its own size
// constraints, rounded by its skeleton corner radius, with one bar per text
// line for labels and text views. It holds the view weakly; the view keeps
// it (SkeletonViewProperties). Main thread only.
struct SkeletonLayer {
  static inline const std::string animationKey = "skeletonAnimation";

  std::shared_ptr<platform::CALayer> maskLayer;
  std::weak_ptr<platform::UIView> holder;

  // Builds the placeholder of `view`, tinted with `colors` for its traits.
  SkeletonLayer(SkeletonType type, const std::vector<std::shared_ptr<platform::UIColor>>& colors,
                const std::shared_ptr<platform::UIView>& view);

  SkeletonType type() const;

  // Sizes the layer to its holder again and lays out its text lines; nothing once the holder is gone.
  void updateBounds() const;
  // Colours the layer's leaves (SkeletonLayerTint).
  void tint(const std::vector<std::shared_ptr<platform::UIColor>>& colors,
            const std::optional<platform::UITraitCollection>& traits) const;

  // Starts `animation` (empty: the default of the layer's type) on every
  // leaf under `animationKey`; `completion` runs as each one ends.
  void startAnimation(const SkeletonLayerAnimation& animation, const std::function<void()>& completion) const;
  // Removes the animation under `key` from every leaf.
  void stopAnimation(const std::string& key) const;

  // Puts the layer on top of `view`'s layers, fading it in with a
  // cross-dissolve; `completion` runs once it is in (on a later turn).
  void insert(platform::UIView& view, const SkeletonTransitionStyle& transition,
              std::function<void()> completion) const;
  // Takes the layer off: at once without a transition, after fading it out
  // with one. `completion` runs once it is off.
  void remove(const SkeletonTransitionStyle& transition, std::function<void()> completion) const;
};

}  // namespace morvik
