#pragma once

#include <filesystem>

#include "platform/PlatformExport.h"

namespace platform {

// Test seams of the Security stand-in, outside the platform's API: tests make
// the random generator fail and point "the system's anchors" at a test CA.
// Thread-safe; settings are process-wide.
class MORVIK_PLATFORM_EXPORT SecurityTestHooks {
public:
  // While on, SecRandomCopyBytes fails without touching the buffer.
  static void setRandomFailing(bool failing);
  static bool isRandomFailing();

  // A PEM file or a folder of PEM files taken as the system's trusted roots;
  // an empty path restores OpenSSL's default locations.
  static void setSystemAnchorsPath(const std::filesystem::path& path);
  static std::filesystem::path systemAnchorsPath();
};

}  // namespace platform
