#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/HTTPCookieStorage.h"

namespace platform {

// How a session behaves: the platform's URLSessionConfiguration, with the
// settings this system uses. A value type, copied into the session.
struct MORVIK_PLATFORM_EXPORT URLSessionConfiguration {
  // `.default`. Cookies are off unless asked for (the SDK's session keeps
  // none; web views turn them on).
  static URLSessionConfiguration defaultConfiguration() { return {}; }

  bool httpShouldSetCookies = false;
  // Where cookies are kept when set: a storage other sessions may share
  // (web views share one), or nil for the session's own.
  std::shared_ptr<HTTPCookieStorage> httpCookieStorage;
  std::size_t httpMaximumConnectionsPerHost = 6;
  // This system's own setting, not the platform's: the session's requests
  // run on the main thread, driven by the main loop (no thread crossed on
  // the way), instead of on worker threads. Its requests then move only
  // while the main loop runs or is pumped.
  bool requestsOnMainLoop = false;
  // This system's own setting too: an answer whose body grows past this many
  // bytes is read no further and fails with NSURLErrorDataLengthExceedsMaximum.
  std::optional<std::size_t> maximumResponseBodyLength;
};

}  // namespace platform
