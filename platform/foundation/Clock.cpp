/*
 * Implements the process clock. Real mode reads std::chrono's steady and system clocks. Virtual
 * mode reads two atomics: a virtual uptime, and an offset that turns uptime into wall nanoseconds
 * since the reference date. useMode seeds both atomics before publishing the mode, and
 * moveVirtualUptime moves uptime only forward, so wall time follows it through the fixed offset.
 * Wall time stays in integer nanoseconds until it becomes a Date.
 */
#include "platform/foundation/Clock.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr std::int64_t nanosecondsPerSecond = 1'000'000'000;
// 978307200 s times 10^9 is about 9.8e17 ns, well inside int64.
constexpr std::int64_t referenceDateUnixNanoseconds =
    static_cast<std::int64_t>(Date::timeIntervalBetween1970AndReferenceDate) * nanosecondsPerSecond;

std::int64_t realUptimeNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t realWallNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
             .count() -
         referenceDateUnixNanoseconds;
}

// Whole seconds and the fraction apart, so that the date is the double
// nearest to the exact time rather than a twice-rounded one.
Date dateFromWallNanoseconds(std::int64_t nanoseconds) {
  // Division truncates toward zero, so before the reference date both parts are negative. For
  // example, -1.5e9 ns gives -1 s and -5e8 ns, which sum to -1.5 s.
  const std::int64_t seconds = nanoseconds / nanosecondsPerSecond;
  const std::int64_t fraction = nanoseconds % nanosecondsPerSecond;
  return Date::fromTimeIntervalSinceReferenceDate(static_cast<TimeInterval>(seconds) +
                                                  static_cast<TimeInterval>(fraction) /
                                                      static_cast<TimeInterval>(nanosecondsPerSecond));
}

}  // namespace

std::chrono::nanoseconds nanosecondsFromTimeInterval(TimeInterval seconds) {
  // Infinite inputs fall into the clamps below, and the clamps keep llround within the int64
  // range.
  constexpr TimeInterval limit = static_cast<TimeInterval>(std::numeric_limits<std::int64_t>::max() / 4);
  if (std::isnan(seconds)) {
    return std::chrono::nanoseconds(0);
  }
  const TimeInterval nanoseconds = seconds * static_cast<TimeInterval>(nanosecondsPerSecond);
  if (nanoseconds >= limit) {
    return std::chrono::nanoseconds(static_cast<std::int64_t>(limit));
  }
  if (nanoseconds <= -limit) {
    return std::chrono::nanoseconds(static_cast<std::int64_t>(-limit));
  }
  return std::chrono::nanoseconds(std::llround(nanoseconds));
}

Clock& Clock::shared() {
  // A function-local static is initialized once even with concurrent callers; the object is never
  // deleted.
  static Clock* const clock = new Clock();
  return *clock;
}

std::chrono::nanoseconds Clock::uptime() const {
  if (mode() == Mode::virtualTime) {
    return std::chrono::nanoseconds(virtualUptime_.load(std::memory_order_acquire));
  }
  return std::chrono::nanoseconds(realUptimeNanoseconds());
}

Date Clock::now() const {
  if (mode() == Mode::virtualTime) {
    // Virtual wall time is the wall time at the current virtual uptime.
    return dateAt(uptime());
  }
  return dateFromWallNanoseconds(realWallNanoseconds());
}

Date Clock::dateAt(std::chrono::nanoseconds uptime) const {
  return dateFromWallNanoseconds(wallNanosecondsAt(uptime.count()));
}

std::int64_t Clock::wallNanosecondsAt(std::int64_t uptimeNanoseconds) const {
  if (mode() == Mode::virtualTime) {
    return uptimeNanoseconds + virtualWallOffset_.load(std::memory_order_acquire);
  }
  // Real mode shifts the current wall time by the given uptime's distance from the steady clock's
  // reading. An uptime 2 s ahead of it gives the wall time 2 s from now.
  return realWallNanoseconds() + (uptimeNanoseconds - realUptimeNanoseconds());
}

bool Clock::setWallTime(Date date) {
  if (mode() != Mode::virtualTime) {
    return false;
  }
  const std::int64_t wall = nanosecondsFromTimeInterval(date.timeIntervalSinceReferenceDate()).count();
  // Keeps uptime and changes only the offset, since wall = uptime + offset.
  virtualWallOffset_.store(wall - virtualUptime_.load(std::memory_order_acquire), std::memory_order_release);
  return true;
}

void Clock::useMode(Mode mode) {
  if (mode == Mode::virtualTime) {
    const std::int64_t uptime = realUptimeNanoseconds();
    // Integer division then multiplication drops the fraction: 12.7e9 ns becomes 12e9 ns.
    const std::int64_t wholeSecondWall = realWallNanoseconds() / nanosecondsPerSecond * nanosecondsPerSecond;
    // Both atomics are stored before the mode. A reader that acquires virtualTime therefore sees
    // seeded values, not stale ones.
    virtualUptime_.store(uptime, std::memory_order_release);
    virtualWallOffset_.store(wholeSecondWall - uptime, std::memory_order_release);
  }
  mode_.store(mode, std::memory_order_release);
}

void Clock::moveVirtualUptime(std::chrono::nanoseconds uptime) {
  // An earlier or equal uptime is ignored, so virtual time never runs backward.
  if (uptime.count() > virtualUptime_.load(std::memory_order_acquire)) {
    virtualUptime_.store(uptime.count(), std::memory_order_release);
  }
}

}  // namespace platform
