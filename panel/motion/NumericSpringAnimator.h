#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "platform/objc/NSObject.h"
#include "platform/quartzcore/CADisplayLink.h"

namespace morvik {

// Drives one number (a constraint's constant) to a target with a damped
// spring, one implicit integration step per display frame: critically
// damped, or, after a release faster than 300 points per second, damped by
// the deceleration rate so a fling overshoots a little. It comes to rest
// when both the distance left and the last step are within one pixel of the
// display, without snapping to the target.
//
// `update` hears every step's value and velocity; `completion` runs once,
// when the spring comes to rest or is stopped with finishing while it runs.
// Both may stop the animator and may drop the last reference to it: it keeps
// itself alive for the call. The display link holds the animator from a
// start until the next stop; a start after a stop runs a fresh link.
// Main thread only.
class NumericSpringAnimator : public platform::NSObject {
public:
  struct Data {
    double value = 0;
    double velocity = 0;
  };

  // Guards start, stop and each step against re-entry from the animator's
  // own callbacks: it never waits, it only tells whether it was taken, and
  // a stop or start made from inside a step goes ahead without it.
  class UnfairLock {
  public:
    bool tryLock() { return !flag_.test_and_set(std::memory_order_acquire); }
    void unlock() { flag_.clear(std::memory_order_release); }
    bool isLocked() const { return flag_.test(std::memory_order_acquire); }

  private:
    std::atomic_flag flag_;
  };

  static constexpr double criticalDampingSpeedLimit = 300.0;

  NumericSpringAnimator(Data initial, double target, double displayScale, double decelerationRate, double responseTime,
                        std::function<void(const Data&)> update, std::function<void()> completion);

  // Starts the frames; true when this call started them, false when they ran already.
  bool startAnimation();
  // Stops the frames; unless `withoutFinishing`, a running spring completes.
  void stopAnimation(bool withoutFinishing);
  // One step (the display link's action).
  void update(platform::CADisplayLink& link);

  bool isRunning() const { return isRunning_; }
  const Data& data() const { return data_; }
  double target() const { return target_; }
  double zeta() const { return zeta_; }
  double omega() const { return omega_; }
  const UnfairLock& lock() const { return lock_; }

private:
  bool isRunning_ = false;
  UnfairLock lock_;
  std::shared_ptr<platform::CADisplayLink> displayLink_;
  Data data_;
  double target_;
  double displayScale_;
  double zeta_;
  double omega_;
  std::function<void(const Data&)> update_;
  std::function<void()> completion_;
};

}  // namespace morvik
