#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

class MainLoop;

// Whole nanoseconds nearest to a duration in seconds. Durations beyond about
// 73 years (such as those to the distant dates) are clamped so that adding
// them to a clock reading cannot overflow; NaN counts as zero.
MORVIK_PLATFORM_EXPORT std::chrono::nanoseconds nanosecondsFromTimeInterval(TimeInterval seconds);

// The one time service of the process: monotonic time (uptime) for deadlines
// and wall time for `Date()`. In real mode both come from the system; in
// virtual mode they move only when the main loop advances them (tests drive
// it through morvik::testing::VirtualClock), and wall time starts at the real
// time, truncated to the whole second so that test arithmetic stays exact.
// Thread-safe: any thread reads; the main loop alone switches modes and moves
// virtual time. A process-wide object that is never destroyed.
class MORVIK_PLATFORM_EXPORT Clock {
public:
  enum class Mode { real, virtualTime };

  static Clock& shared();

  Mode mode() const { return mode_.load(std::memory_order_acquire); }

  // Monotonic time; in real mode the steady clock's reading.
  std::chrono::nanoseconds uptime() const;

  // Wall time.
  Date now() const;

  // The wall time at a given uptime, as the clock reads now: a deadline's date.
  Date dateAt(std::chrono::nanoseconds uptime) const;

  // Sets the virtual wall time (for tests around midnight or expiries);
  // uptime is untouched. Returns false in real mode, where nothing changes.
  bool setWallTime(Date date);

private:
  friend class MainLoop;

  Clock() = default;

  // Switches modes; virtual time starts at the current real uptime and wall time.
  void useMode(Mode mode);
  // Moves virtual uptime (and wall time with it) forward to `uptime`.
  void moveVirtualUptime(std::chrono::nanoseconds uptime);

  std::int64_t wallNanosecondsAt(std::int64_t uptimeNanoseconds) const;

  std::atomic<Mode> mode_{Mode::real};
  std::atomic<std::int64_t> virtualUptime_{0};
  // Virtual wall time = uptime + offset, in nanoseconds since the reference date.
  std::atomic<std::int64_t> virtualWallOffset_{0};
};

}  // namespace platform
