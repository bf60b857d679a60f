#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimation.h"
#include "platform/uikit/UIColor.h"

namespace morvik {

// Solid: one flat colour on a plain layer; gradient: a gradient layer.
enum class SkeletonType { solid, gradient };

// Where the sliding gradient moves.
enum class GradientDirection { leftRight, rightLeft, topBottom, bottomTop, topLeftBottomRight, bottomRightTopLeft };

// How placeholder layers and the views under them appear and disappear.
class SkeletonTransitionStyle {
public:
  static SkeletonTransitionStyle none() { return SkeletonTransitionStyle(std::nullopt); }
  static SkeletonTransitionStyle crossDissolve(platform::TimeInterval duration) {
    return SkeletonTransitionStyle(duration);
  }

  // The duration of a cross-dissolve; nullopt for `none`.
  std::optional<platform::TimeInterval> crossDissolveDuration() const { return crossDissolve_; }

  friend bool operator==(const SkeletonTransitionStyle&, const SkeletonTransitionStyle&) = default;

private:
  explicit SkeletonTransitionStyle(std::optional<platform::TimeInterval> crossDissolve)
      : crossDissolve_(crossDissolve) {}

  std::optional<platform::TimeInterval> crossDissolve_;
};

// Makes the animation of one placeholder layer; a null result animates nothing.
using SkeletonLayerAnimation =
    std::function<std::shared_ptr<platform::CAAnimation>(const std::shared_ptr<platform::CALayer>& layer)>;

// What a skeleton looks like. Only `transition` changes after it is made:
// hiding replaces it with the hide transition.
struct SkeletonConfig {
  SkeletonType type = SkeletonType::solid;
  // Solid uses the first colour; gradient uses all of them as stops.
  std::vector<std::shared_ptr<platform::UIColor>> colors;
  // Carried along; the default sliding animation follows the view's layout direction instead.
  std::optional<GradientDirection> gradientDirection;
  bool animated = false;
  // Empty: the default animation of the placeholder's type.
  SkeletonLayerAnimation animation;
  SkeletonTransitionStyle transition = SkeletonTransitionStyle::none();
};

}  // namespace morvik
