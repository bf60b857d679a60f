#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/Date.h"

namespace platform {

// A value user defaults keep, with its type: reading it as another type
// finds nothing.
using UserDefaultsValue = std::variant<bool, std::int64_t, double, std::string, Data, Date>;

// The platform's UserDefaults: small typed settings of one application that
// survive relaunches. Values live in memory and every change is written
// through to one JSON file (the application's domain), replaced atomically,
// so the previous file survives a failed write; the memory keeps the new
// value and the next successful write stores it. Several processes may share
// a domain: a write takes the domain's file lock ("<file>.lock"), reads the
// file again and changes only its own keys there (values it cannot read
// included), and the memory then holds what the file holds.
// Texts are stored as UTF-8: bytes that are not become U+FFFD in the file.
// `standard()` is the application's domain, "<home>/Library/Preferences/
// <application identifier>.json", read when first used.
// Thread-safe; held by std::shared_ptr.
class MORVIK_PLATFORM_EXPORT UserDefaults {
public:
  static std::shared_ptr<UserDefaults> standard();
  // Drops the standard object; the next `standard()` reads the file again,
  // as a relaunch of the application would.
  static void resetStandardForTesting();

  // A domain stored in `file`, read now.
  explicit UserDefaults(std::filesystem::path file);

  // set(_:forKey:): nil removes the key. A text literal stores a string.
  void set(std::optional<UserDefaultsValue> value, std::string_view key);
  void removeObjectForKey(std::string_view key);

  std::optional<UserDefaultsValue> objectForKey(std::string_view key) const;
  std::optional<Data> dataForKey(std::string_view key) const;
  std::optional<std::string> stringForKey(std::string_view key) const;
  // False when absent; numbers count as true when not zero.
  bool boolForKey(std::string_view key) const;

private:
  // Stores the unsaved changes into the file as it is now; mutex_ held.
  void storeChangesLocked();

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::map<std::string, UserDefaultsValue, std::less<>> values_;
  // Changes made here and not yet in the file; nil removes the key.
  std::map<std::string, std::optional<UserDefaultsValue>, std::less<>> unsavedChanges_;
};

}  // namespace platform
