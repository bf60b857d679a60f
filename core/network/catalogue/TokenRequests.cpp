/*
 * Passes the token requests' pre-encoded body on as raw bytes and gives each subclass its path.
 */
#include "core/network/catalogue/TokenRequests.h"

#include "core/resources/StringTable.h"

namespace morvik {

std::optional<HTTPBody> TokenRequest::body() const {
  // No stored bytes means no body at all, not an empty one.
  if (!body_) {
    return std::nullopt;
  }
  return HTTPBody::data(*body_);
}

std::string AppTokenUpdateRequest::path() const {
  return StringTable::text(StringTable::Plain::networkPathsUpdateAppToken);
}

std::string ExchangeTokenRequest::path() const {
  return StringTable::text(StringTable::Plain::networkPathsExchageToken);
}

}  // namespace morvik
