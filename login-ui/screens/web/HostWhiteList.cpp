/*
 * Matches a URL's host against the configuration's host list by exact string equality, and logs
 * the host and list on a miss.
 */
#include "login-ui/screens/web/HostWhiteList.h"

#include <algorithm>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/swift/StringDescribing.h"

namespace morvik {

bool isHostWhiteListed(const platform::URL& url, const std::optional<std::vector<std::string>>& hostsWhiteList) {
  const std::optional<std::string> host = url.host();
  // A missing list or a hostless URL is never white-listed, and an empty list rejects every host.
  return hostsWhiteList && host && std::ranges::find(*hostsWhiteList, *host) != hostsWhiteList->end();
}

void reportNotWhiteListed(const platform::URL& url, const std::optional<std::vector<std::string>>& hostsWhiteList) {
  const std::optional<std::string> host = url.host();
  diagnostic(StringTable::notWhiteList(host ? *host : url.debugDescription(),
                                       hostsWhiteList ? platform::describing(*hostsWhiteList) : "nil"));
}

}  // namespace morvik
