/*
 * Holds URLRequest's out-of-line members: the constructor and whole-set access to the header
 * fields kept in HTTPHeaderFields.
 */
#include "platform/foundation/urlsession/URLRequest.h"

#include <utility>

namespace platform {

URLRequest::URLRequest(URL url, URLRequestCachePolicy cachePolicy, TimeInterval timeoutInterval)
    : url_(std::move(url)), cachePolicy_(cachePolicy), timeoutInterval_(timeoutInterval) {}

std::optional<std::map<std::string, std::string>> URLRequest::allHTTPHeaderFields() const {
  // With no field set, the answer is nullopt rather than an empty map.
  if (headers_.isEmpty()) {
    return std::nullopt;
  }
  return headers_.dictionary();
}

void URLRequest::setAllHTTPHeaderFields(const std::optional<std::map<std::string, std::string>>& fields) {
  // Cleared first, so fields missing from the new map are gone; nullopt leaves none. Fields are
  // added in the map's key order.
  headers_ = HTTPHeaderFields();
  for (const auto& [name, value] : fields.value_or(std::map<std::string, std::string>{})) {
    headers_.set(name, value);
  }
}

}  // namespace platform
