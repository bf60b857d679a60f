/*
 * Runs timer blocks as main-loop items. Arming posts a closure that holds a shared reference to
 * the timer and keeps the item's key in pending_. Firing clears that key, runs the block and
 * re-arms repeats, and invalidate cancels the stored key. The private schedule, reachable by the
 * friend RunLoop, posts the first fire.
 */
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <utility>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

constexpr std::chrono::nanoseconds shortestInterval = std::chrono::microseconds(100);

TimeInterval positiveInterval(TimeInterval interval) {
  return interval > 0 ? interval : std::chrono::duration<TimeInterval>(shortestInterval).count();
}

}  // namespace

// The first fire time is fixed here, one interval after construction, so any delay before
// scheduling counts against it.
Timer::Timer(TimeInterval interval, bool repeats, Block block, std::source_location origin)
    : interval_(positiveInterval(interval)),
      repeats_(repeats),
      block_(std::move(block)),
      origin_(origin),
      fireTime_(Clock::shared().uptime() + nanosecondsFromTimeInterval(interval_)) {}

std::shared_ptr<Timer> Timer::make(TimeInterval interval, bool repeats, Block block, std::source_location origin) {
  return std::shared_ptr<Timer>(new Timer(interval, repeats, std::move(block), origin));
}

std::shared_ptr<Timer> Timer::scheduledTimer(TimeInterval interval, bool repeats, Block block,
                                             std::source_location origin) {
  std::shared_ptr<Timer> timer = make(interval, repeats, std::move(block), origin);
  RunLoop::main()->add(timer, RunLoop::Mode::defaultMode);
  return timer;
}

Date Timer::fireDate() const { return Clock::shared().dateAt(fireTime_); }

void Timer::schedule() {
  // pending_ stops a second item from being posted, and an invalidated timer is never posted.
  if (valid_ && !pending_) {
    arm(fireTime_);
  }
}

void Timer::arm(std::chrono::nanoseconds fireTime) {
  fireTime_ = fireTime;
  pending_ = MainLoop::shared().post([self = shared_from_this()] { self->fire(); }, fireTime, "Timer", origin_);
}

void Timer::fire() {
  // Clearing the key first means an invalidate called from inside the block finds nothing to
  // cancel and only clears valid_.
  pending_.reset();
  if (!valid_) {
    return;
  }
  block_(*this);
  // The block may have invalidated the timer, so a repeat is re-armed only if it is still valid.
  if (!repeats_) {
    valid_ = false;
  } else if (valid_) {
    const std::chrono::nanoseconds period = std::max(nanosecondsFromTimeInterval(interval_), shortestInterval);
    const std::chrono::nanoseconds now = Clock::shared().uptime();
    std::chrono::nanoseconds next = fireTime_ + period;
    if (next <= now) {
      // Example: fire time 100 ms, period 30 ms, now 175 ms: next is 130, (175-130)/30+1 is 2, so
      // next becomes 190, skipping the missed fires at 130 and 160.
      next += ((now - next) / period + 1) * period;
    }
    arm(next);
  }
}

void Timer::invalidate() {
  valid_ = false;
  if (pending_) {
    MainLoop::shared().cancel(*std::exchange(pending_, std::nullopt));
  }
}

}  // namespace platform
