#include "platform/uikit/animation/UITimingCurveProvider.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

CAMediaTimingFunctionName nameOf(UIViewAnimationCurve curve) {
  switch (curve) {
    case UIViewAnimationCurve::easeIn:
      return CAMediaTimingFunctionName::easeIn;
    case UIViewAnimationCurve::easeOut:
      return CAMediaTimingFunctionName::easeOut;
    case UIViewAnimationCurve::linear:
      return CAMediaTimingFunctionName::linear;
    case UIViewAnimationCurve::easeInOut:
      break;
  }
  return CAMediaTimingFunctionName::easeInEaseOut;
}

// A spring given by its ratio alone turns once a second, undamped: its
// frequency only scales time, which the run's duration sets anyway.
constexpr double referenceStiffness = 4 * M_PI * M_PI;

}  // namespace

UICubicTimingParameters::UICubicTimingParameters(UIViewAnimationCurve curve)
    : curve_(curve), function_(nameOf(curve)) {}

UICubicTimingParameters::UICubicTimingParameters(CGPoint controlPoint1, CGPoint controlPoint2)
    : curve_(UIViewAnimationCurve::easeInOut), function_(controlPoint1, controlPoint2) {}

double UICubicTimingParameters::progress(double fraction, TimeInterval) const { return function_.progress(fraction); }

UISpringTimingParameters::UISpringTimingParameters(CGFloat dampingRatio, CGVector initialVelocity)
    : mass_(1),
      stiffness_(referenceStiffness),
      damping_(2 * dampingRatio * std::sqrt(referenceStiffness)),
      initialVelocity_(initialVelocity),
      physical_(false) {}

UISpringTimingParameters::UISpringTimingParameters(CGFloat mass, CGFloat stiffness, CGFloat damping,
                                                   CGVector initialVelocity)
    : mass_(mass), stiffness_(stiffness), damping_(damping), initialVelocity_(initialVelocity), physical_(true) {}

double UISpringTimingParameters::velocity() const {
  return std::abs(initialVelocity_.dy) >= std::abs(initialVelocity_.dx) ? initialVelocity_.dy : initialVelocity_.dx;
}

std::optional<TimeInterval> UISpringTimingParameters::naturalDuration() const {
  return physical_ ? std::optional<TimeInterval>(settlingDuration()) : std::nullopt;
}

double UISpringTimingParameters::progress(double fraction, TimeInterval duration) const {
  if (fraction >= 1) {
    return 1;
  }
  // The spring's own time runs `settling / duration` times as fast as the
  // run's, so a velocity per second of the run is slower in spring time.
  const TimeInterval settling = settlingDuration();
  const double scale = duration > 0 ? settling / duration : 1;
  const DampedSpring scaled = spring(velocity() / scale);
  return 1 - scaled.remaining(std::max(fraction, 0.0) * settling);
}

}  // namespace platform
