#pragma once

#include <filesystem>
#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// Where the simulated device of this process keeps its files. The device
// folder holds what applications of one device share (the keychain); each
// application has a home folder of its own (its user defaults).
//
// Device folder: set by `setDevice`, else $MORVIK_DEVICE_DIR, else
// ~/.local/share/morvik-device. Home folder: set by `setHome`, else
// $MORVIK_HOME, else "<device>/Applications/<application identifier>".
// Stores resolve these when they are created, so tests point the folders at a
// fresh temporary folder and then reset the stores. Thread-safe.
class MORVIK_PLATFORM_EXPORT DeviceFolders {
public:
  static std::filesystem::path device();
  static std::filesystem::path home();

  // An empty path returns to the default.
  static void setDevice(std::filesystem::path folder);
  static void setHome(std::filesystem::path folder);

  // The main bundle's identifier, or the executable's name for a process
  // without one: names the application's home and defaults domain.
  static std::string applicationIdentifier();
};

// The platform's name for the application's home folder.
MORVIK_PLATFORM_EXPORT std::filesystem::path NSHomeDirectory();

}  // namespace platform
