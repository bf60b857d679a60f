/*
 * Reads the process clock for `now` and moves a time by seconds converted to nanoseconds on the
 * same uptime line.
 */
#include "platform/dispatch/DispatchTime.h"

#include "platform/foundation/Clock.h"

namespace platform {

DispatchTime DispatchTime::now() { return DispatchTime(Clock::shared().uptime()); }

DispatchTime DispatchTime::operator+(TimeInterval seconds) const {
  return DispatchTime(uptime_ + nanosecondsFromTimeInterval(seconds));
}

DispatchTime DispatchTime::operator-(TimeInterval seconds) const {
  return DispatchTime(uptime_ - nanosecondsFromTimeInterval(seconds));
}

}  // namespace platform
