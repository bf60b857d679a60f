#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// The process's facts, `ProcessInfo.processInfo`. Its environment is the
// process environment seen through an overlay that tests set instead of
// calling setenv, which would race getenv in library threads.
// Thread-safe; one leaked instance for the whole process.
class MORVIK_PLATFORM_EXPORT ProcessInfo {
public:
  using EnvironmentOverlay = std::map<std::string, std::optional<std::string>>;

  static ProcessInfo& processInfo();

  // The variables of the process with the overlay applied.
  std::map<std::string, std::string> environment() const;

  // Replaces the overlay: a value sets a variable, nullopt hides one.
  // Returns the overlay it replaces.
  EnvironmentOverlay setEnvironmentOverlay(EnvironmentOverlay overlay);

private:
  ProcessInfo() = default;

  mutable std::mutex mutex_;
  EnvironmentOverlay overlay_;
};

}  // namespace platform
