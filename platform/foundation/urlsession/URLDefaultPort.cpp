/*
 * Gives the port a request connects to and its protection space names: an explicit port from 1 to
 * 65535, else the scheme's default.
 */
#include "platform/foundation/urlsession/URLDefaultPort.h"

#include "platform/swift/String.h"

namespace platform {

std::uint16_t portOf(const URL& url) {
  if (const std::optional<int> port = url.port(); port && *port > 0 && *port <= 65535) {
    return static_cast<std::uint16_t>(*port);
  }
  const std::string scheme = lowercased(url.scheme().value_or(""));
  return scheme == "https" ? 443 : scheme == "http" ? 80 : 0;
}

}  // namespace platform
