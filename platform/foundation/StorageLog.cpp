/*
 * Sends a storage fault to the unified log as an error under subsystem "platform" and the caller's
 * category, with the message marked public.
 */
#include "platform/foundation/StorageLog.h"

#include <string>

#include "platform/oslog/OSLog.h"

namespace platform {

void logStorageFault(std::string_view category, std::string_view message) {
  const auto log = OSLog::make("platform", std::string(category));
  os_log("%{public}@", *log, OSLogType::error, {std::string(message)});
}

}  // namespace platform
