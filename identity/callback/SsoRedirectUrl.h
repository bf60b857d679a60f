#pragma once

#include <optional>
#include <string>

#include "platform/foundation/url/URL.h"

namespace morvik {

// The name of the query item that carries a partner's single-sign-on
// redirect URL: "morvikIDRedirect", matched whatever its case.
const std::string& ssoRedirectUrlQueryKey();

// The redirect URL that a single-sign-on link carries in its first
// "morvikIDRedirect" item (any case), without its query. The item is decoded
// once more than the query needs, unless only the value as read is a URL
// (a redirect sent with escapes of its own, "%20" in its path). Nil when
// there is no such item or it is not a URL. Any thread.
std::optional<std::string> ssoRedirectUrlString(const std::optional<platform::URL>& url);

}  // namespace morvik
