#pragma once

#include <memory>
#include <string>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// The platform's named curves.
enum class CAMediaTimingFunctionName { linear, easeIn, easeOut, easeInEaseOut, defaultCurve };

// How an animation's progress follows its time: a cubic Bézier curve from
// (0, 0) to (1, 1) through two control points. Immutable; any thread.
class MORVIK_PLATFORM_EXPORT CAMediaTimingFunction {
public:
  explicit CAMediaTimingFunction(CAMediaTimingFunctionName name);
  CAMediaTimingFunction(CGPoint controlPoint1, CGPoint controlPoint2) : first_(controlPoint1), second_(controlPoint2) {}

  static std::shared_ptr<const CAMediaTimingFunction> named(CAMediaTimingFunctionName name);

  CGPoint controlPoint1() const { return first_; }
  CGPoint controlPoint2() const { return second_; }

  // The progress at a fraction of the time (0…1; clamped outside it).
  double progress(double timeFraction) const;

private:
  CGPoint first_;
  CGPoint second_;
};

}  // namespace platform
