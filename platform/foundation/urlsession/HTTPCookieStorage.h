#pragma once

#include <memory>

#include "platform/PlatformExport.h"

namespace platform {

namespace transport {
class CookieJar;
}

// Cookies shared by every session whose configuration names this storage
// (and sets cookies): what one session's answers set, the others send.
// Kept in memory, for the storage's life. Sessions without a storage keep
// cookies of their own. Thread-safe; shared by std::shared_ptr.
class MORVIK_PLATFORM_EXPORT HTTPCookieStorage {
public:
  HTTPCookieStorage();

  // The transport's side of it.
  const std::shared_ptr<transport::CookieJar>& jar() const { return jar_; }

private:
  std::shared_ptr<transport::CookieJar> jar_;
};

}  // namespace platform
