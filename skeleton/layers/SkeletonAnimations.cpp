/*
 * Builds the Core Animation objects that skeleton placeholders run. A gradient slide animates a
 * gradient layer's start and end points together, using a table indexed by GradientDirection. A
 * pulse animates a layer's background colour towards its complementary colour. defaultAnimation
 * returns a maker, a function from a leaf layer to an animation. SkeletonLayer calls the maker for
 * each leaf, so each pulse is built from that leaf's own colour at the moment it starts.
 */
#include "skeleton/layers/SkeletonAnimations.h"

#include <array>
#include <cstddef>

#include "platform/quartzcore/animation/CAAnimationGroup.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/quartzcore/animation/CAMediaTimingFunction.h"
#include "platform/uikit/UIColor.h"
#include "skeleton/SkeletonColors.h"

namespace morvik {

using platform::CABasicAnimation;
using platform::CAMediaTimingFunction;
using platform::CAMediaTimingFunctionName;
using platform::CGPoint;
using platform::make;

namespace {

// Where the start and end points go, from and to.
struct SlidingPoints {
  // Points are in the gradient layer's unit space, where (0, 0) and (1, 1) are opposite corners.
  // For leftRight, the gradient spans x from -1 to 0 at the start, wholly left of the layer, and
  // from 1 to 2 at the end, wholly right of it, so each cycle the band crosses the whole layer.
  CGPoint startFrom, startTo, endFrom, endTo;
};

// By direction, in the order of GradientDirection's cases.
constexpr std::array<SlidingPoints, 6> slidingPoints = {{
    {{-1, 0.5}, {1, 0.5}, {0, 0.5}, {2, 0.5}},  // leftRight
    {{1, 0.5}, {-1, 0.5}, {2, 0.5}, {0, 0.5}},  // rightLeft
    {{0.5, -1}, {0.5, 1}, {0.5, 0}, {0.5, 2}},  // topBottom
    {{0.5, 1}, {0.5, -1}, {0.5, 2}, {0.5, 0}},  // bottomTop
    {{-1, -1}, {1, 1}, {0, 0}, {2, 2}},         // topLeftBottomRight
    {{1, 1}, {-1, -1}, {2, 2}, {0, 0}},         // bottomRightTopLeft
}};

std::shared_ptr<CABasicAnimation> pointAnimation(const char* keyPath, CGPoint from, CGPoint to) {
  auto animation = make<CABasicAnimation>(keyPath);
  animation->setFromValue(from);
  animation->setToValue(to);
  return animation;
}

}  // namespace

std::shared_ptr<platform::CAAnimation> SkeletonAnimationBuilder::makeSlidingAnimation(GradientDirection direction,
                                                                                      platform::TimeInterval duration,
                                                                                      bool autoreverses) {
  // The enum value is the row index, so the table's order must match the enum. at() throws
  // std::out_of_range for a value beyond the six rows.
  const SlidingPoints& points = slidingPoints.at(static_cast<std::size_t>(direction));
  auto group = make<platform::CAAnimationGroup>();
  // Both points move by the same amount, so the gap between them stays one unit and the band keeps
  // its width while it slides.
  group->setAnimations({pointAnimation("startPoint", points.startFrom, points.startTo),
                        pointAnimation("endPoint", points.endFrom, points.endTo)});
  group->setDuration(duration);
  group->setTimingFunction(CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeIn));
  group->setRepeatCount(platform::CAAnimation::infinity);
  group->setAutoreverses(autoreverses);
  group->setRemovedOnCompletion(false);
  return group;
}

std::shared_ptr<platform::CAAnimation> SkeletonAnimationBuilder::pulseAnimation(const platform::CALayer& layer) {
  // With no background colour there is no start value. The null result is skipped by
  // SkeletonLayer::startAnimation.
  const platform::CGColorRef& current = layer.backgroundColor();
  if (!current) {
    return nullptr;
  }
  const auto complementary = SkeletonColors::complementaryColor(make<platform::UIColor>(current));
  auto pulse = make<CABasicAnimation>("backgroundColor");
  pulse->setFromValue(current);
  pulse->setToValue(complementary->cgColor());
  pulse->setDuration(1);
  pulse->setTimingFunction(CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut));
  // A 1 s duration with autoreverse makes a full cycle of 2 s: 1 s to the complementary colour and
  // 1 s back.
  pulse->setAutoreverses(true);
  pulse->setRepeatCount(platform::CAAnimation::infinity);
  pulse->setRemovedOnCompletion(false);
  return pulse;
}

SkeletonLayerAnimation SkeletonAnimationBuilder::defaultAnimation(SkeletonType type,
                                                                  const std::weak_ptr<platform::UIView>& holder) {
  // A solid maker ignores the holder and reads each leaf's colour only when it is called.
  if (type == SkeletonType::solid) {
    return [](const std::shared_ptr<platform::CALayer>& layer) { return pulseAnimation(*layer); };
  }
  // The direction is read once, when the maker is built. A later change of layout direction only
  // takes effect when a new default maker is built at the next animation start.
  const auto view = holder.lock();
  const bool rightToLeft =
      view && view->effectiveUserInterfaceLayoutDirection() == platform::UIUserInterfaceLayoutDirection::rightToLeft;
  const GradientDirection direction = rightToLeft ? GradientDirection::rightLeft : GradientDirection::leftRight;
  // Without autoreverse, the band jumps back to its start side every 1.5 s rather than sliding
  // back.
  return [direction](const std::shared_ptr<platform::CALayer>&) { return makeSlidingAnimation(direction, 1.5, false); };
}

}  // namespace morvik
