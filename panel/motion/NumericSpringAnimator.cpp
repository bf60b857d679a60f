/*
 * Steps a spring for one number once per display frame by implicit integration, reports each step,
 * and stops itself near the target. Start, stop and step share one lock that never waits. Each
 * method first takes a strong reference to the animator, so a callback that drops the last outside
 * reference cannot destroy it mid-call.
 */
#include "panel/motion/NumericSpringAnimator.h"

#include <cmath>
#include <utility>

#include "panel/logging/PanelLogging.h"
#include "platform/foundation/RunLoop.h"

namespace morvik {
namespace {

constexpr double twoPi = 6.283185307179586;

std::string describe(const std::shared_ptr<platform::CADisplayLink>& link) {
  return link ? link->description() : "nil";
}

}  // namespace

NumericSpringAnimator::NumericSpringAnimator(Data initial, double target, double displayScale, double decelerationRate,
                                             double responseTime, std::function<void(const Data&)> update,
                                             std::function<void()> completion)
    : data_(initial),
      target_(target),
      displayScale_(displayScale),
      zeta_(1.0),
      omega_((1 / responseTime) * twoPi),
      update_(std::move(update)),
      completion_(std::move(completion)) {
  // Slow releases stay critically damped. Example: responseTime 0.5 gives omega 4π ≈ 12.57; with
  // rate 0.99, zeta = −0.01005 / (2·(−2π)·0.001) ≈ 0.80.
  if (std::abs(initial.velocity) > criticalDampingSpeedLimit) {
    zeta_ = std::log(decelerationRate) / ((1 / responseTime) * -twoPi * 0.001);
  }
}

bool NumericSpringAnimator::startAnimation() {
  const auto self = platform::sharedFrom(this);
  // A failed tryLock means the call comes from inside update, which holds the lock. The start goes
  // ahead anyway, and only the caller that took the lock releases it.
  const bool tookLock = lock_.tryLock();
  const bool starts = !isRunning_;
  if (starts) {
    if (!displayLink_) {
      // A stop drops the link, so the next start builds a new one.
      displayLink_ = platform::make<platform::CADisplayLink>(self, &NumericSpringAnimator::update);
    }
    PanelLogging::debug("startAnimation -- " + describe(displayLink_));
    isRunning_ = true;
    displayLink_->add(platform::RunLoop::main(), platform::RunLoop::Mode::common);
  }
  if (tookLock) {
    lock_.unlock();
  }
  return starts;
}

void NumericSpringAnimator::stopAnimation(bool withoutFinishing) {
  const auto self = platform::sharedFrom(this);
  const bool tookLock = lock_.tryLock();
  PanelLogging::debug("stopAnimation -- " + describe(displayLink_));
  const bool wasRunning = isRunning_;
  isRunning_ = false;
  // The field is cleared before invalidating, so a stop re-entered from the invalidation finds no
  // link.
  if (const auto link = std::exchange(displayLink_, nullptr)) {
    link->invalidate();
  }
  if (!withoutFinishing && wasRunning && completion_) {
    completion_();
  }
  if (tookLock) {
    lock_.unlock();
  }
}

void NumericSpringAnimator::update(platform::CADisplayLink& link) {
  const auto self = platform::sharedFrom(this);
  if (!lock_.tryLock()) {
    return;
  }
  const double x = data_.value;
  const double v = data_.velocity;
  const double t = target_;
  // h is the frame interval. Example: zeta 1, omega 12.57, h 1/60 gives a ≈ 1.419, b ≈ 0.0439 and
  // d ≈ 1.463. From value 0 and velocity 0 toward 100, the next value is 4.39/1.463 ≈ 3.0.
  const double h = link.targetTimestamp() - link.timestamp();
  const double a = 1 + 2 * zeta_ * omega_ * h;
  const double b = omega_ * omega_ * h * h;
  const double d = a + b;
  const double nextValue = (x * a + v * h + t * b) / d;
  const double nextVelocity = (v + omega_ * omega_ * h * (t - nextValue)) / d;
  data_ = {nextValue, nextVelocity};
  if (update_) {
    update_(data_);
  }
  const double pixel = 1 / displayScale_;
  // One pixel is 1/displayScale (1/3 point at scale 3). The value is left where it lies, and
  // completion runs while this step still holds the lock.
  if (std::abs(target_ - data_.value) <= pixel && std::abs(x - data_.value) / pixel <= 1.0) {
    stopAnimation(false);
  }
  lock_.unlock();
}

}  // namespace morvik
