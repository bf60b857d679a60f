/*
 * Connects a view's SkeletonLayer to the per-view state in SkeletonViewProperties: the stored
 * layer, the status, the configuration and the animated flag. Add stores the layer, inserts it and
 * sets the status to `on`. Its later completion may start the animation. Remove sets the status to
 * `off` at once and clears the stored state after the fade. Each completion captures the view
 * weakly and the mask strongly, and acts only if holdsPlaceholder still matches, so a show or hide
 * in between is left alone.
 */
#include "skeleton/layers/ViewSkeletonLayer.h"

#include <memory>

#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/layers/SkeletonLayer.h"
#include "skeleton/layers/SkeletonLayerTint.h"

namespace morvik {

using platform::CALayer;
using platform::UIView;

namespace {

using Properties = SkeletonViewProperties;

// Whether `mask` is still the view's placeholder: completions that come
// after a hide, or after a newer show, leave the newer state alone.
bool holdsPlaceholder(const UIView& view, const std::shared_ptr<CALayer>& mask) {
  // The test is by identity of the mask layer, so a newer placeholder with the same settings still
  // counts as different.
  const auto layer = Properties::skeletonLayer(view);
  return layer && layer->maskLayer == mask;
}

// Reports true while any leaf still carries an animation under animationKey.
bool isAnimating(const std::shared_ptr<CALayer>& mask) {
  bool animating = false;
  SkeletonLayerTint::forEachLeafLayer(mask, [&animating](const std::shared_ptr<CALayer>& leaf) {
    animating = animating || leaf->animation(SkeletonLayer::animationKey) != nullptr;
  });
  return animating;
}

}  // namespace

void ViewSkeletonLayer::addSkeletonLayer(UIView& view, const SkeletonConfig& config) {
  // The layer is stored before insert so the insert completion can find it through
  // holdsPlaceholder.
  const SkeletonLayer layer(config.type, config.colors, platform::sharedFrom(&view));
  Properties::setSkeletonLayer(view, layer);
  layer.insert(
      view, config.transition,
      [holder = platform::weakFrom(&view), mask = layer.maskLayer, animated = config.animated,
       animation = config.animation] {
        const auto shown = holder.lock();
        if (!shown) {
          return;
        }
        if (const auto textView = std::dynamic_pointer_cast<platform::UITextView>(shown)) {
          textView->setContentOffset({0, 0}, false);
        }
        // A hide that comes before the completion sets the status to `off`, so the animation does
        // not start on a placeholder that is fading out.
        if (animated && Properties::skeletonStatus(*shown) == SkeletonStatus::on && holdsPlaceholder(*shown, mask)) {
          startSkeletonAnimation(*shown, animation);
        }
      });
  // This runs before the insert completion, because insert always calls the completion on a later
  // turn or at the end of a fade.
  Properties::setSkeletonStatus(view, SkeletonStatus::on);
}

void ViewSkeletonLayer::updateSkeletonLayer(UIView& view, const SkeletonConfig& config) {
  const auto layer = Properties::skeletonLayer(view);
  if (!layer) {
    return;
  }
  layer->updateBounds();
  const auto holder = layer->holder.lock();
  // If the holder is gone, no traits are given, so colours resolve for the current traits.
  layer->tint(config.colors, holder ? std::optional(holder->traitCollection()) : std::nullopt);
  if (config.animated) {
    // Adding under the same key replaces each leaf's running animation instead of stacking a
    // second one.
    startSkeletonAnimation(view, config.animation);
  } else {
    layer->stopAnimation(SkeletonLayer::animationKey);
  }
}

void ViewSkeletonLayer::removeSkeletonLayer(UIView& view) {
  const auto layer = Properties::skeletonLayer(view);
  const auto transition = Properties::currentSkeletonTransition(view);
  // Without a transition there is no way to take the layer off, so the view is left as it is.
  if (Properties::skeletonStatus(view) != SkeletonStatus::on || !layer || !transition) {
    return;
  }
  layer->stopAnimation(SkeletonLayer::animationKey);
  // Turned `off` before the fade, so a pending insert completion sees `off` and does not start an
  // animation.
  Properties::setSkeletonStatus(view, SkeletonStatus::off);
  layer->remove(*transition, [holder = platform::weakFrom(&view), mask = layer->maskLayer] {
    const auto faded = holder.lock();
    if (faded && holdsPlaceholder(*faded, mask)) {
      // A show during the fade stores a new mask, and this check keeps the clear from wiping it.
      Properties::setSkeletonLayer(*faded, std::nullopt);
      Properties::setCurrentSkeletonConfig(*faded, std::nullopt);
    }
  });
}

void ViewSkeletonLayer::startSkeletonAnimation(UIView& view, const SkeletonLayerAnimation& animation) {
  Properties::setIsSkeletonAnimated(view, true);
  const auto layer = Properties::skeletonLayer(view);
  if (!layer) {
    return;
  }
  layer->startAnimation(animation, [holder = platform::weakFrom(&view), mask = layer->maskLayer] {
    const auto animated = holder.lock();
    // Each leaf's completion arrives separately. Only the one that finds no leaf still animating
    // clears the flag: with three bars, the first two leave it set.
    if (animated && holdsPlaceholder(*animated, mask) && !isAnimating(mask)) {
      Properties::setIsSkeletonAnimated(*animated, false);
    }
  });
}

}  // namespace morvik
