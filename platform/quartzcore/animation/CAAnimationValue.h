#pragma once

#include <optional>
#include <variant>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGAffineTransform.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// A value an animation moves a layer property through: a number, a point,
// a size, a rectangle, a transform or a colour.
using CAAnimationValue = std::variant<CGFloat, CGPoint, CGSize, CGRect, CGAffineTransform, CGColorRef>;

// The value `progress` of the way from `from` to `to` (0 gives `from`, 1
// `to`; outside 0…1 it overshoots, as springs do). Numbers, points, sizes and
// rectangles are interpolated component by component; colours in extended
// sRGB; transforms by their parts (translation, scale, shear, rotation
// angle), so a turn stays a turn half-way. Nullopt when the two values are
// of different kinds, or a colour is missing.
MORVIK_PLATFORM_EXPORT std::optional<CAAnimationValue> interpolate(const CAAnimationValue& from,
                                                                   const CAAnimationValue& to, double progress);

MORVIK_PLATFORM_EXPORT bool operator==(const CAAnimationValue& first, const CAAnimationValue& second);

}  // namespace platform
