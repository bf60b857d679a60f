#pragma once

#include "platform/PlatformExport.h"

namespace platform {

// The calling thread's identity as the platform sees it. Thread-safe.
class MORVIK_PLATFORM_EXPORT Thread {
public:
  // True only on the main loop's thread.
  static bool isMainThread();
};

}  // namespace platform
