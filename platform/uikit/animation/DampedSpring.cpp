/*
 * Evaluates a unit-distance damped spring in closed form and finds how long it takes to settle.
 * The constructor derives the damping ratio and the undamped angular frequency once. remaining
 * picks the critically damped, under-damped or over-damped solution by that ratio.
 * settlingDuration uses the decay envelope for under-damped springs. For the others it doubles a
 * time until a falling bound drops under tolerance, scans back for the last sample outside it, and
 * then bisects.
 */
#include "platform/uikit/animation/DampedSpring.h"

#include <cmath>

namespace platform {
namespace {

constexpr double restTolerance = 0.001;

}  // namespace

// For example, mass 1, stiffness 4 and damping 2 give ratio 2 / (2·√4) = 0.5 and omega √4 = 2.
DampedSpring::DampedSpring(double mass, double stiffness, double damping, double initialVelocity)
    : ratio_(damping / (2 * std::sqrt(stiffness * mass))),
      omega_(std::sqrt(stiffness / mass)),
      velocity_(initialVelocity) {}

double DampedSpring::remaining(TimeInterval time) const {
  // x(0) = 1, x'(0) = −velocity.
  const double slope = -velocity_;
  // Within 1e-9 of critical the other branches would divide by a near-zero frequency (damped) or a
  // near-zero gap (fast − slow), so the critical formula is used instead.
  if (std::abs(ratio_ - 1) < 1e-9) {
    return (1 + (slope + omega_) * time) * std::exp(-omega_ * time);
  }
  if (ratio_ < 1) {
    const double damped = omega_ * std::sqrt(1 - ratio_ * ratio_);
    const double sine = (slope + ratio_ * omega_) / damped;
    return std::exp(-ratio_ * omega_ * time) * (std::cos(damped * time) + sine * std::sin(damped * time));
  }
  const double spread = omega_ * std::sqrt(ratio_ * ratio_ - 1);
  const double fast = -ratio_ * omega_ - spread;
  const double slow = -ratio_ * omega_ + spread;
  // With x = a·e^(fast·t) + (1−a)·e^(slow·t), x(0) = 1 holds by construction, and x'(0) = fast·a +
  // slow·(1−a) = slope solves to this a.
  const double fastShare = (slope - slow) / (fast - slow);
  return fastShare * std::exp(fast * time) + (1 - fastShare) * std::exp(slow * time);
}

TimeInterval DampedSpring::settlingDuration() const {
  if (ratio_ < 1 - 1e-9) {
    // Solving e^(−ζωt) = 0.001 gives t = ln 1000 / (ζω); for ζ = 0.5 and ω = 2 that is about 6.91
    // / 1 ≈ 6.91 s.
    return std::log(1 / restTolerance) / (ratio_ * omega_);
  }
  // A bound on |x| that only falls: past it the spring is surely at rest.
  const double slope = -velocity_;
  const auto bound = [&](TimeInterval time) {
    if (ratio_ <= 1 + 1e-9) {
      return (1 + std::abs(slope + omega_) * time) * std::exp(-omega_ * time);
    }
    const double spread = omega_ * std::sqrt(ratio_ * ratio_ - 1);
    const double fast = -ratio_ * omega_ - spread;
    const double slow = -ratio_ * omega_ + spread;
    const double fastShare = (slope - slow) / (fast - slow);
    return std::abs(fastShare) * std::exp(fast * time) + std::abs(1 - fastShare) * std::exp(slow * time);
  };
  // Starting at one natural period unit, doubling finds a time past which the bound, and so the
  // motion, stays inside tolerance.
  TimeInterval sure = 1 / omega_;
  while (bound(sure) > restTolerance) {
    sure *= 2;
  }
  // The last moment, scanning back from there, when the motion is outside
  // the tolerance; then narrowed down by bisection.
  constexpr int steps = 2000;
  const TimeInterval step = sure / steps;
  TimeInterval outside = 0;
  for (int index = steps; index > 0; --index) {
    // Scans from the far end backwards; if no sample is outside, outside stays 0 and the bisection
    // searches the first step.
    if (std::abs(remaining(index * step)) > restTolerance) {
      outside = index * step;
      break;
    }
  }
  TimeInterval low = outside;
  TimeInterval high = outside + step;
  // Each round halves the bracket, keeping low at a time outside tolerance and high inside, so 60
  // rounds narrow it to step / 2^60.
  for (int round = 0; round < 60; ++round) {
    const TimeInterval middle = (low + high) / 2;
    (std::abs(remaining(middle)) > restTolerance ? low : high) = middle;
  }
  return high;
}

}  // namespace platform
