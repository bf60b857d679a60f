#pragma once

#include <memory>

#include "platform/foundation/Date.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimation.h"
#include "platform/uikit/UIView.h"
#include "skeleton/SkeletonConfig.h"

namespace morvik {

// The skeleton's animations: a gradient slides across its layer, a flat
// colour pulses between itself and its complementary colour. Both repeat
// for ever and stay on the layer until removed.
struct SkeletonAnimationBuilder {
  // "startPoint" and "endPoint" of a gradient moved one layer width (or
  // height, or both) in `direction`, ease in, repeating.
  static std::shared_ptr<platform::CAAnimation> makeSlidingAnimation(GradientDirection direction,
                                                                     platform::TimeInterval duration,
                                                                     bool autoreverses);

  // "backgroundColor" from the layer's colour to its complementary colour
  // and back, 1 s each way. Null for a layer without a background colour:
  // there is nothing to pulse.
  static std::shared_ptr<platform::CAAnimation> pulseAnimation(const platform::CALayer& layer);

  // The default for a placeholder of `type` on `holder`: a gradient slides
  // with the holder's layout direction (left to right when it is gone) for
  // 1.5 s; a solid colour pulses.
  static SkeletonLayerAnimation defaultAnimation(SkeletonType type, const std::weak_ptr<platform::UIView>& holder);
};

}  // namespace morvik
