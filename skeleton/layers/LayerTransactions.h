#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimation.h"

namespace morvik {

// How the skeleton adds its layer animations: the animation goes on the
// layer at once, while the transaction that reports its end is begun, given
// `completion` and committed on later turns of the main queue, so that it
// claims that animation (CATransaction). `completion` runs when it ends.
struct LayerTransactions {
  static void addAnimation(platform::CALayer& layer, std::shared_ptr<platform::CAAnimation> animation,
                           const std::string& key, std::function<void()> completion);

  static inline const std::string opacityAnimationKey = "setOpacityAnimation";

  // Fades the layer's opacity from `from` to `to` over `duration` seconds
  // (ease in and out) under `opacityAnimationKey`; the layer's own opacity
  // is left as it is.
  static void setOpacity(platform::CALayer& layer, int from, int to, platform::TimeInterval duration,
                         std::function<void()> completion);
};

}  // namespace morvik
