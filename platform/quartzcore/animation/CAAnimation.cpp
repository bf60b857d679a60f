/*
 * Holds the timing settings that every layer animation shares and turns time since begin into a
 * place within one pass. apply asks localTime for that place, taking the fill mode, repeats and
 * autoreversing into account, and hands it to the subclass's applyAt. The copy constructor copies
 * every setting except the token, so a copy starts as never added.
 */
#include "platform/quartzcore/animation/CAAnimation.h"

#include <algorithm>
#include <cmath>

namespace platform {

CAAnimation::CAAnimation(const CAAnimation& other)
    : NSObject(),
      beginTime_(other.beginTime_),
      duration_(other.duration_),
      repeatCount_(other.repeatCount_),
      autoreverses_(other.autoreverses_),
      fillMode_(other.fillMode_),
      timingFunction_(other.timingFunction_),
      removedOnCompletion_(other.removedOnCompletion_),
      delegate_(other.delegate_) {}

std::optional<TimeInterval> CAAnimation::activeDuration() const {
  if (std::isinf(repeatCount_)) {
    return std::nullopt;
  }
  // A count below 1, including 0, counts as one pass. For example, duration 2 with autoreversing
  // and repeatCount 3 gives 2 × 2 × 3 = 12 s.
  return duration_ * (autoreverses_ ? 2 : 1) * std::max(static_cast<double>(repeatCount_), 1.0);
}

double CAAnimation::progressAt(double timeFraction) const {
  // Without a timing function, progress is linear and clamped to 0..1.
  return timingFunction_ ? timingFunction_->progress(timeFraction) : std::clamp(timeFraction, 0.0, 1.0);
}

std::optional<TimeInterval> CAAnimation::localTime(TimeInterval elapsed, TimeInterval duration) const {
  const bool fillsBackwards = fillMode_ == CAMediaTimingFillMode::backwards || fillMode_ == CAMediaTimingFillMode::both;
  const bool fillsForwards = fillMode_ == CAMediaTimingFillMode::forwards || fillMode_ == CAMediaTimingFillMode::both;
  if (elapsed < 0) {
    return fillsBackwards ? std::optional<TimeInterval>(0) : std::nullopt;
  }
  // A pass of no length has nothing to play, so only forward filling shows its end value.
  if (duration <= 0) {
    return fillsForwards ? std::optional<TimeInterval>(duration) : std::nullopt;
  }
  const TimeInterval cycle = duration * (autoreverses_ ? 2 : 1);
  const auto onPass = [&](TimeInterval inCycle) {
    // In the second half of an autoreversing cycle, time runs back: with duration 2, an in-cycle
    // time of 3 gives 1.
    return autoreverses_ && inCycle > duration ? cycle - inCycle : inCycle;
  };
  if (!std::isinf(repeatCount_)) {
    const TimeInterval total = cycle * std::max(static_cast<double>(repeatCount_), 1.0);
    if (elapsed >= total) {
      if (!fillsForwards) {
        return std::nullopt;
      }
      // Where the last pass stopped: at the end of a whole cycle (back at
      // the start when it autoreverses), or part-way for a fractional count.
      const TimeInterval inCycle = std::fmod(total, cycle);
      // With duration 2, no reversing and repeatCount 1.5, the total is 3 and fmod(3, 2) = 1, so
      // it holds at 1 s. With a count of 2, fmod gives 0 and it holds at 2.
      return inCycle == 0 ? (autoreverses_ ? 0 : duration) : onPass(inCycle);
    }
  }
  return onPass(std::fmod(elapsed, cycle));
}

void CAAnimation::apply(TimeInterval elapsed, CALayer& presentation, const CALayer& model) const {
  if (const auto local = localTime(elapsed, duration_)) {
    applyAt(*local, duration_, presentation, model);
  }
}

}  // namespace platform
