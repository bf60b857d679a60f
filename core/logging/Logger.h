#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Data.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLRequest.h"

namespace morvik {

// Formats the SDK's network and deep-link diagnostics as framed blocks and
// hands them to the diagnostics sink (core/logging/Diagnostics.h), which
// drops them unless a host installed one. Missing parts print as "None".
// Stateless; safe from any thread.
class Logger {
public:
  // A request about to be sent.
  static void logRequest(const platform::URLRequest& request);
  // A completed response; the body shows only when it is JSON.
  static void logResponse(const std::optional<platform::URL>& url, const platform::HTTPURLResponse* response,
                          const std::optional<platform::Data>& data);
  // A request that failed in transport.
  static void logError(const std::optional<platform::URL>& url, const platform::NSError& error);
  // A deep link handed back to the SDK.
  static void logDeeplink(const platform::URL& url);

  // The data as pretty-printed JSON with unescaped slashes; nil when it is not JSON.
  static std::optional<std::string> prettyJSON(const platform::Data& data);

  // The blocks themselves, as the log functions compose them.
  static std::string requestBlock(const platform::URLRequest& request);
  static std::string responseBlock(const std::optional<platform::URL>& url, const platform::HTTPURLResponse* response,
                                   const std::optional<platform::Data>& data);
  static std::string errorBlock(const std::optional<platform::URL>& url, const platform::NSError& error);
  static std::string deeplinkBlock(const platform::URL& url);
};

}  // namespace morvik
