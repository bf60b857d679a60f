#include "identity/callback/SsoRedirectUrl.h"

#include <algorithm>
#include <vector>

#include "core/url/PercentDecoding.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/String.h"

namespace morvik {

const std::string& ssoRedirectUrlQueryKey() {
  static const auto* key = new std::string("morvikIDRedirect");
  return *key;
}

std::optional<std::string> ssoRedirectUrlString(const std::optional<platform::URL>& url) {
  if (!url) {
    return std::nullopt;
  }
  const std::vector<platform::URLQueryItem> items =
      platform::URLComponents::fromURL(*url, true).queryItems().value_or(std::vector<platform::URLQueryItem>{});
  const std::string key = platform::lowercased(ssoRedirectUrlQueryKey());
  const auto item = std::find_if(items.begin(), items.end(), [&key](const platform::URLQueryItem& candidate) {
    return platform::lowercased(candidate.name) == key;
  });
  if (item == items.end() || !item->value) {
    return std::nullopt;
  }
  // Senders encode the redirect once more than the query needs; one that
  // did not and holds escapes of its own would not decode to a URL.
  std::optional<platform::URL> redirect = platform::URL::fromString(removingPercentEncodingOnce(*item->value));
  if (!redirect) {
    redirect = platform::URL::fromString(*item->value);
  }
  if (!redirect) {
    return std::nullopt;
  }
  platform::URLComponents components = platform::URLComponents::fromURL(*redirect, false);
  components.setQuery(std::nullopt);
  return components.string();
}

}  // namespace morvik
