/*
 * Checks the damped spring's closed-form displacement against a step-by-step numeric integration
 * for under-damped, critically damped and over-damped springs. It also checks the damping ratio
 * and settling time. For the envelope case the settling time is tied to an exact formula; for the
 * others it is the last moment the displacement is outside a tolerance of 0.001.
 */
#include "platform/uikit/animation/DampedSpring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

// The oscillator integrated step by step (classic Runge-Kutta), as an
// oracle independent of the closed forms.
double integrated(double mass, double stiffness, double damping, double velocity, double until) {
  double x = 1;
  // Displacement starts one unit from rest, and the spring's velocity argument counts toward rest,
  // hence the negated sign.
  double v = -velocity;
  const auto acceleration = [&](double position, double speed) {
    return (-stiffness * position - damping * speed) / mass;
  };
  // Up to 0.8 s this is 80,000 steps of the fourth-order method, fine enough to match within 1e-6.
  constexpr double step = 1e-5;
  // The half-step margin keeps accumulated rounding in time from adding one extra step, so the
  // loop runs until / step times, and none for time 0.
  for (double time = 0; time < until - step / 2; time += step) {
    const double k1x = v;
    const double k1v = acceleration(x, v);
    const double k2x = v + step / 2 * k1v;
    const double k2v = acceleration(x + step / 2 * k1x, v + step / 2 * k1v);
    const double k3x = v + step / 2 * k2v;
    const double k3v = acceleration(x + step / 2 * k2x, v + step / 2 * k2v);
    const double k4x = v + step * k3v;
    const double k4v = acceleration(x + step * k3x, v + step * k3v);
    x += step / 6 * (k1x + 2 * k2x + 2 * k3x + k4x);
    v += step / 6 * (k1v + 2 * k2v + 2 * k3v + k4v);
  }
  return x;
}

TEST(DampedSpringTest, TheClosedFormsFollowTheOscillatorForEveryKindOfDamping) {
  const struct {
    std::string name;
    double mass, stiffness, damping, velocity;
  } springs[] = {
      {"under-damped", 1, 631.6546816697189, 40.2, 0},
      {"under-damped with a push", 1, 300, 10, 5.5},
      {"critically damped", 1, 100, 20, 0},
      {"critically damped thrown past rest", 1, 100, 20, 40},
      {"over-damped", 2, 50, 60, 0},
      {"over-damped pulled back", 2, 50, 60, -3},
  };
  for (const auto& row : springs) {
    const DampedSpring spring(row.mass, row.stiffness, row.damping, row.velocity);
    // At time 0 both sides must equal 1, the starting displacement.
    for (const double time : {0.0, 0.05, 0.1, 0.2, 0.4, 0.8}) {
      EXPECT_NEAR(spring.remaining(time), integrated(row.mass, row.stiffness, row.damping, row.velocity, time), 1e-6)
          << row.name << " at " << time;
    }
  }
}

TEST(DampedSpringTest, ThePanelsPresentingSpringSettlesInAboutAThirdOfASecond) {
  const double damping = std::log(0.99) / -0.012566370614359173 * 12.566370614359172 * 4.0;
  // With mass 1 and this stiffness the computed damping gives a ratio of about 0.8, so the spring
  // is under-damped and its settling time comes from the envelope.
  const DampedSpring spring(1.0, 631.6546816697189, damping, 0);
  EXPECT_NEAR(spring.dampingRatio(), 0.8, 1e-3);
  // The envelope e^(−ζωt) = e^(−damping·t/2) reaches 0.001.
  EXPECT_DOUBLE_EQ(spring.settlingDuration(), 2 * std::log(1000.0) / damping);
  EXPECT_NEAR(spring.settlingDuration(), 0.3437, 1e-4);
}

TEST(DampedSpringTest, WithoutAnEnvelopeTheSettlingTimeIsTheLastMomentOutsideTheTolerance) {
  for (const DampedSpring& spring :
       {DampedSpring(1, 100, 20, 0), DampedSpring(1, 100, 20, 40), DampedSpring(2, 50, 60, 0)}) {
    // These springs have no oscillating envelope, so at the settling time |x| is exactly 0.001, it
    // is above that 1e-3 s earlier, and it stays at or below it for the next two seconds.
    const double settled = spring.settlingDuration();
    EXPECT_NEAR(std::abs(spring.remaining(settled)), 0.001, 1e-9);
    EXPECT_GT(std::abs(spring.remaining(settled - 1e-3)), 0.001);
    for (double time = settled; time < settled + 2; time += 0.01) {
      EXPECT_LE(std::abs(spring.remaining(time)), 0.001 + 1e-12);
    }
  }
}

}  // namespace
}  // namespace platform
