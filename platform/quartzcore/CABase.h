#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

// The media time: seconds of the process clock's uptime, the time line that
// animations, display links and touches are stamped on (virtual in tests).
MORVIK_PLATFORM_EXPORT TimeInterval CACurrentMediaTime();

}  // namespace platform
