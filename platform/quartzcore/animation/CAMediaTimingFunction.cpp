/*
 * Maps a time fraction to animation progress along a cubic Bézier curve from (0, 0) to (1, 1). The
 * constructor takes its two control points from a named preset or from the caller. progress first
 * solves the curve's x for its parameter t, then returns the curve's y at that t. The shared
 * per-name instances in named are built together on its first call.
 */
#include "platform/quartzcore/animation/CAMediaTimingFunction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace platform {
namespace {

struct ControlPoints {
  CGPoint first;
  CGPoint second;
};

// Control points of each named curve; defaultCurve, and any enum value outside the listed cases,
// reach the last pair.
ControlPoints pointsOf(CAMediaTimingFunctionName name) {
  switch (name) {
    case CAMediaTimingFunctionName::linear:
      return {{0, 0}, {1, 1}};
    case CAMediaTimingFunctionName::easeIn:
      return {{0.42, 0}, {1, 1}};
    case CAMediaTimingFunctionName::easeOut:
      return {{0, 0}, {0.58, 1}};
    case CAMediaTimingFunctionName::easeInEaseOut:
      return {{0.42, 0}, {0.58, 1}};
    case CAMediaTimingFunctionName::defaultCurve:
      break;
  }
  return {{0.25, 0.1}, {0.25, 1}};
}

// One coordinate of the curve with end points 0 and 1 at parameter t.
double bezier(double first, double second, double t) {
  const double rest = 1 - t;
  return 3 * rest * rest * t * first + 3 * rest * t * t * second + t * t * t;
}

// Derivative of bezier with respect to t, used as the slope of each Newton step.
double bezierSlope(double first, double second, double t) {
  const double rest = 1 - t;
  return 3 * rest * rest * first + 6 * rest * t * (second - first) + 3 * t * t * (1 - second);
}

}  // namespace

CAMediaTimingFunction::CAMediaTimingFunction(CAMediaTimingFunctionName name)
    : first_(pointsOf(name).first), second_(pointsOf(name).second) {}

// Immutable, so one instance per name serves every animation.
std::shared_ptr<const CAMediaTimingFunction> CAMediaTimingFunction::named(CAMediaTimingFunctionName name) {
  static const std::array<std::shared_ptr<const CAMediaTimingFunction>, 5> functions{
      std::make_shared<const CAMediaTimingFunction>(CAMediaTimingFunctionName::linear),
      std::make_shared<const CAMediaTimingFunction>(CAMediaTimingFunctionName::easeIn),
      std::make_shared<const CAMediaTimingFunction>(CAMediaTimingFunctionName::easeOut),
      std::make_shared<const CAMediaTimingFunction>(CAMediaTimingFunctionName::easeInEaseOut),
      std::make_shared<const CAMediaTimingFunction>(CAMediaTimingFunctionName::defaultCurve),
  };
  // Indexes by the enum's underlying value, so the array's order must match the enum's declaration
  // order.
  return functions[static_cast<std::size_t>(name)];
}

double CAMediaTimingFunction::progress(double timeFraction) const {
  const double x = std::clamp(timeFraction, 0.0, 1.0);
  // The two ends map to themselves exactly, so no search is needed.
  if (x == 0 || x == 1) {
    return x;
  }
  // The curve's x grows with t (control x within 0…1): Newton's steps, with
  // bisection whenever a step would leave the bracket.
  double low = 0;
  double high = 1;
  double t = x;
  // At most 32 steps; bisection alone halves the bracket each time, which is far below the
  // tolerance by then.
  for (int step = 0; step < 32; ++step) {
    const double error = bezier(first_.x, second_.x, t) - x;
    if (std::abs(error) < 1e-12) {
      break;
    }
    (error < 0 ? low : high) = t;
    const double slope = bezierSlope(first_.x, second_.x, t);
    // A flat slope yields -1, which lies outside the bracket and forces a bisection step.
    const double next = slope > 1e-9 ? t - error / slope : -1;
    t = next > low && next < high ? next : (low + high) / 2;
  }
  // Example: easeInEaseOut at x 0.5 is solved at t 0.5 on the first step, giving y = 0.375 + 0.125
  // = 0.5.
  return bezier(first_.y, second_.y, t);
}

}  // namespace platform
