#pragma once

#include <functional>
#include <string>

#include "platform/PlatformExport.h"

// The C library's `uname`, behind a seam so that tests and the demo choose
// the device model the system reports.
namespace platform {

// The fields of `struct utsname`, as texts.
struct MORVIK_PLATFORM_EXPORT UtsName {
  std::string sysname = {};
  std::string nodename = {};
  std::string release = {};
  std::string version = {};
  std::string machine = {};

  friend bool operator==(const UtsName&, const UtsName&) = default;
};

// The system's names, or what the installed provider gives. Thread-safe.
MORVIK_PLATFORM_EXPORT UtsName uname();

// Installs the provider for every thread; an empty one restores the system
// call. Returns the provider it replaces, empty for the system call.
using UnameProvider = std::function<UtsName()>;
MORVIK_PLATFORM_EXPORT UnameProvider setUnameProvider(UnameProvider provider);

}  // namespace platform
