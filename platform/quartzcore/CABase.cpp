/*
 * Converts the shared clock's uptime duration into seconds.
 */
#include "platform/quartzcore/CABase.h"

#include <chrono>

#include "platform/foundation/Clock.h"

namespace platform {

TimeInterval CACurrentMediaTime() { return std::chrono::duration<TimeInterval>(Clock::shared().uptime()).count(); }

}  // namespace platform
