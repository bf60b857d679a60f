#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

// A point on the clock's monotonic time line: the deadline of `asyncAfter`.
// A value type; `now()` reads the process clock, real or virtual.
class MORVIK_PLATFORM_EXPORT DispatchTime {
public:
  static DispatchTime now();
  static DispatchTime fromUptime(std::chrono::nanoseconds uptime) { return DispatchTime(uptime); }

  std::chrono::nanoseconds uptime() const { return uptime_; }
  std::uint64_t uptimeNanoseconds() const { return static_cast<std::uint64_t>(uptime_.count()); }

  // Seconds later or earlier, to the nearest nanosecond.
  DispatchTime operator+(TimeInterval seconds) const;
  DispatchTime operator-(TimeInterval seconds) const;

  friend auto operator<=>(const DispatchTime&, const DispatchTime&) = default;
  friend bool operator==(const DispatchTime&, const DispatchTime&) = default;

private:
  explicit DispatchTime(std::chrono::nanoseconds uptime) : uptime_(uptime) {}

  std::chrono::nanoseconds uptime_;
};

}  // namespace platform
