#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

// A damped harmonic oscillator pulling a unit distance to rest, in closed
// form: under-damped, critically damped or over-damped by the damping ratio
// ζ = damping / (2·√(stiffness·mass)). `remaining(t)` is the share of the
// distance still to go at t seconds (1 at the start, 0 at rest, below 0
// while it overshoots); the initial velocity is in distances per second
// toward the rest point. A plain value.
class MORVIK_PLATFORM_EXPORT DampedSpring {
public:
  DampedSpring(double mass, double stiffness, double damping, double initialVelocity);

  double dampingRatio() const { return ratio_; }
  double undampedAngularFrequency() const { return omega_; }

  double remaining(TimeInterval time) const;

  // When it stays within 0.1 % of the distance from rest: for an
  // under-damped spring where its envelope e^(−ζωt) falls to 0.001; for the
  // others (whose motion has no such envelope) found numerically.
  TimeInterval settlingDuration() const;

private:
  double ratio_;
  double omega_;
  double velocity_;
};

}  // namespace platform
