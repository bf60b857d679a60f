#pragma once

#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/foundation/Date.h"
#include "platform/quartzcore/animation/CAMediaTimingFunction.h"
#include "platform/uikit/animation/DampedSpring.h"
#include "platform/uikit/animation/UIViewAnimationOptions.h"

namespace platform {

// The timing of a property animator's run: how far along (0 at the start, 1
// at the end; a spring may pass 1) a run is after a fraction of its time.
// Immutable values, shared.
class MORVIK_PLATFORM_EXPORT UITimingCurveProvider {
public:
  virtual ~UITimingCurveProvider() = default;
  // The progress after `fraction` (0…1) of a run lasting `duration` seconds.
  virtual double progress(double fraction, TimeInterval duration) const = 0;
  // The time the curve takes by itself (a spring's settling); nullopt when
  // only the animator's duration says.
  virtual std::optional<TimeInterval> naturalDuration() const { return std::nullopt; }
};

// A Bézier timing curve: one of the named curves or two control points.
class MORVIK_PLATFORM_EXPORT UICubicTimingParameters : public UITimingCurveProvider {
public:
  explicit UICubicTimingParameters(UIViewAnimationCurve curve = UIViewAnimationCurve::easeInOut);
  UICubicTimingParameters(CGPoint controlPoint1, CGPoint controlPoint2);

  UIViewAnimationCurve animationCurve() const { return curve_; }
  CGPoint controlPoint1() const { return function_.controlPoint1(); }
  CGPoint controlPoint2() const { return function_.controlPoint2(); }

  double progress(double fraction, TimeInterval duration) const override;

private:
  UIViewAnimationCurve curve_;
  CAMediaTimingFunction function_;
};

// A spring. Given physically (mass, stiffness, damping) it takes its own
// settling time when the animator has no duration; given by damping ratio
// alone it is stretched over whatever duration the animator has. Either way
// its shape is mapped onto the run's duration. The initial velocity is
// relative: distances of the run per second, toward its end; of the vector,
// the larger component counts (with its sign).
class MORVIK_PLATFORM_EXPORT UISpringTimingParameters : public UITimingCurveProvider {
public:
  explicit UISpringTimingParameters(CGFloat dampingRatio, CGVector initialVelocity = {0, 0});
  UISpringTimingParameters(CGFloat mass, CGFloat stiffness, CGFloat damping, CGVector initialVelocity);

  CGFloat dampingRatio() const { return static_cast<CGFloat>(spring(0).dampingRatio()); }
  CGVector initialVelocity() const { return initialVelocity_; }
  CGFloat mass() const { return mass_; }
  CGFloat stiffness() const { return stiffness_; }
  CGFloat damping() const { return damping_; }
  // Time to stay within 0.1 % of rest, with the initial velocity.
  TimeInterval settlingDuration() const { return spring(velocity()).settlingDuration(); }

  double progress(double fraction, TimeInterval duration) const override;
  std::optional<TimeInterval> naturalDuration() const override;

private:
  DampedSpring spring(double initialVelocity) const {
    return DampedSpring(mass_, stiffness_, damping_, initialVelocity);
  }
  double velocity() const;

  CGFloat mass_;
  CGFloat stiffness_;
  CGFloat damping_;
  CGVector initialVelocity_;
  bool physical_;
};

}  // namespace platform
