#pragma once

#include <memory>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// What a notification centre delivers: a name and the object it concerns
// (absent for process-wide events). A value type.
struct MORVIK_PLATFORM_EXPORT Notification {
  using Name = std::string;

  Name name;
  std::shared_ptr<void> object;
};

}  // namespace platform
