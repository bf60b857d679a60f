#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/url/URL.h"

namespace morvik {

// Whether the URL's host is one of the remote configuration's white-listed
// hosts: the whole host, letter case included, with no subdomain or
// wildcard matching. Never without a list or a host. Any thread.
bool isHostWhiteListed(const platform::URL& url, const std::optional<std::vector<std::string>>& hostsWhiteList);

// Logs "logs.not-white-list-value" with the host (the URL when it has none)
// and the list ("nil" without one). Any thread.
void reportNotWhiteListed(const platform::URL& url, const std::optional<std::vector<std::string>>& hostsWhiteList);

}  // namespace morvik
