/*
 * Resolves the device and home folders on each call. The sources, in order, are an override set in
 * this process, an environment variable, and a default built from HOME or the temporary folder.
 * Both overrides are globals under one mutex, and the lock is released before the fallbacks, so
 * environment and bundle lookups run unlocked. The default home nests under the device folder and
 * is named by the application identifier.
 */
#include "platform/foundation/DeviceFolders.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/bundle/Bundle.h"

namespace platform {
namespace {

std::mutex foldersMutex;
std::filesystem::path deviceOverride;
std::filesystem::path homeOverride;

std::filesystem::path fromEnvironment(const char* variable) {
  // auto deduces a value type, so the environment is copied into a local on each call. An unset
  // variable gives an empty path, which callers treat like an empty value.
  const auto environment = ProcessInfo::processInfo().environment();
  const auto found = environment.find(variable);
  return found == environment.end() ? std::filesystem::path() : std::filesystem::path(found->second);
}

std::filesystem::path defaultDevice() {
  if (auto folder = fromEnvironment("MORVIK_DEVICE_DIR"); !folder.empty()) {
    return folder;
  }
  auto user = fromEnvironment("HOME");
  if (user.empty()) {
    user = std::filesystem::temp_directory_path();
  }
  return user / ".local/share/morvik-device";
}

std::string executableName() {
  std::error_code error;
  // Reads the link that names this process's executable. If it cannot be read, the name falls back
  // to "application".
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("application") : executable.filename().string();
}

// Bundle identifiers are reverse-DNS names; anything else (a "/" or a
// leading ".") must not pick a folder outside the device.
bool isUsableIdentifier(const std::string& identifier) {
  // "a.b-c" passes. "../x" fails on its leading '.', and "a/b" fails on the '/'.
  return !identifier.empty() && identifier.front() != '.' &&
         std::all_of(identifier.begin(), identifier.end(), [](char character) {
           return std::isalnum(static_cast<unsigned char>(character)) || character == '.' || character == '-';
         });
}

}  // namespace

std::filesystem::path DeviceFolders::device() {
  {
    std::lock_guard lock(foldersMutex);
    // The override is copied out while the lock is still held.
    if (!deviceOverride.empty()) {
      return deviceOverride;
    }
  }
  return defaultDevice();
}

std::filesystem::path DeviceFolders::home() {
  {
    std::lock_guard lock(foldersMutex);
    if (!homeOverride.empty()) {
      return homeOverride;
    }
  }
  if (auto folder = fromEnvironment("MORVIK_HOME"); !folder.empty()) {
    return folder;
  }
  // device() is resolved anew, so setting a device override also moves the default home.
  return device() / "Applications" / applicationIdentifier();
}

void DeviceFolders::setDevice(std::filesystem::path folder) {
  std::lock_guard lock(foldersMutex);
  deviceOverride = std::move(folder);
}

void DeviceFolders::setHome(std::filesystem::path folder) {
  std::lock_guard lock(foldersMutex);
  homeOverride = std::move(folder);
}

std::string DeviceFolders::applicationIdentifier() {
  const auto identifier = Bundle::main()->bundleIdentifier();
  return identifier && isUsableIdentifier(*identifier) ? *identifier : executableName();
}

std::filesystem::path NSHomeDirectory() { return DeviceFolders::home(); }

}  // namespace platform
