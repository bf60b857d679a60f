/*
 * Blends and compares animation values. interpolate visits both values and blends only pairs of
 * the same kind: numbers, points, sizes, rects, transforms and colours; any other pair gives
 * nullopt. Transforms are blended through translation, angle, scales and shear, and colours
 * through their sRGB components. Equality compares colours by colour rather than by reference.
 */
#include "platform/quartzcore/animation/CAAnimationValue.h"

#include <cmath>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Progress 0 gives from and 1 gives to, with no clamping; mix(10, 20, 0.5) = 15.
CGFloat mix(CGFloat from, CGFloat to, double progress) { return from + (to - from) * progress; }

// A transform as translation, then rotation, shear and scale:
// [a c; b d] = rotation(angle) · [scaleX shear·scaleY; 0 scaleY].
struct TransformParts {
  CGFloat tx, ty, scaleX, scaleY, shear, angle;
};

TransformParts decompose(const CGAffineTransform& t) {
  // The first column's length is scaleX and its direction the angle. For a 90° rotation scaled by
  // 2 (a = 0, b = 2), this gives scaleX 2 and angle π/2.
  const CGFloat scaleX = std::hypot(t.a, t.b);
  const CGFloat angle = std::atan2(t.b, t.a);
  if (scaleX == 0) {
    // With a zero first column, the angle is set to 0 and the second column's length becomes
    // scaleY.
    return {t.tx, t.ty, 0, std::hypot(t.c, t.d), 0, 0};
  }
  const CGFloat determinant = t.a * t.d - t.b * t.c;
  // A mirroring transform has a negative determinant, so it shows up as a negative scaleY.
  const CGFloat scaleY = determinant / scaleX;
  // When scaleY is zero, shear is set to 0 instead of dividing by zero.
  const CGFloat shear = scaleY == 0 ? 0 : (t.a * t.c + t.b * t.d) / (scaleX * scaleY);
  return {t.tx, t.ty, scaleX, scaleY, shear, angle};
}

CGAffineTransform compose(const TransformParts& parts) {
  const CGFloat cosine = std::cos(parts.angle);
  const CGFloat sine = std::sin(parts.angle);
  // The inverse of decompose: shear × scaleY is the upper right entry before rotation.
  const CGFloat c0 = parts.shear * parts.scaleY;
  return {cosine * parts.scaleX,
          sine * parts.scaleX,
          cosine * c0 - sine * parts.scaleY,
          sine * c0 + cosine * parts.scaleY,
          parts.tx,
          parts.ty};
}

struct Interpolator {
  double progress;

  std::optional<CAAnimationValue> operator()(CGFloat from, CGFloat to) const { return mix(from, to, progress); }
  std::optional<CAAnimationValue> operator()(CGPoint from, CGPoint to) const {
    return CGPoint{mix(from.x, to.x, progress), mix(from.y, to.y, progress)};
  }
  std::optional<CAAnimationValue> operator()(CGSize from, CGSize to) const {
    return CGSize{mix(from.width, to.width, progress), mix(from.height, to.height, progress)};
  }
  std::optional<CAAnimationValue> operator()(const CGRect& from, const CGRect& to) const {
    return CGRect{mix(from.origin.x, to.origin.x, progress), mix(from.origin.y, to.origin.y, progress),
                  mix(from.size.width, to.size.width, progress), mix(from.size.height, to.size.height, progress)};
  }
  std::optional<CAAnimationValue> operator()(const CGAffineTransform& from, const CGAffineTransform& to) const {
    const TransformParts first = decompose(from);
    const TransformParts second = decompose(to);
    // Parts are mixed one by one: halfway from identity to a 90° rotation gives a 45° rotation at
    // unchanged scale.
    return compose({mix(first.tx, second.tx, progress), mix(first.ty, second.ty, progress),
                    mix(first.scaleX, second.scaleX, progress), mix(first.scaleY, second.scaleY, progress),
                    mix(first.shear, second.shear, progress), mix(first.angle, second.angle, progress)});
  }
  std::optional<CAAnimationValue> operator()(const CGColorRef& from, const CGColorRef& to) const {
    // A null colour on either end gives no value.
    if (!from || !to) {
      return std::nullopt;
    }
    const auto first = from->sRGBComponents();
    const auto second = to->sRGBComponents();
    std::vector<CGFloat> components(4);
    for (std::size_t index = 0; index < 4; ++index) {
      components[index] = mix(first[index], second[index], progress);
    }
    return CGColorRef(std::make_shared<const CGColor>(CGColorSpace::extendedSRGB, std::move(components)));
  }
  template <typename First, typename Second>
  std::optional<CAAnimationValue> operator()(const First&, const Second&) const {
    return std::nullopt;
  }
};

}  // namespace

std::optional<CAAnimationValue> interpolate(const CAAnimationValue& from, const CAAnimationValue& to, double progress) {
  return std::visit(Interpolator{progress}, from, to);
}

bool operator==(const CAAnimationValue& first, const CAAnimationValue& second) {
  // Values of different kinds are never equal.
  if (first.index() != second.index()) {
    return false;
  }
  // Colours go through CGColorEqualToColor instead of the kind's own operator==.
  if (const auto* color = std::get_if<CGColorRef>(&first)) {
    return CGColorEqualToColor(*color, std::get<CGColorRef>(second));
  }
  return std::visit(
      [](const auto& one, const auto& other) {
        // The indexes already match, so the false branch only keeps mismatched instantiations
        // compiling.
        if constexpr (std::is_same_v<decltype(one), decltype(other)>) {
          return one == other;
        } else {
          return false;
        }
      },
      first, second);
}

}  // namespace platform
