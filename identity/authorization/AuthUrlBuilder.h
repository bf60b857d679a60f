#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "identity/api/MVKAuthRequest.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/url/URLQueryItem.h"

namespace morvik {

// Forms one authorization URL from a base and the OpenID Connect query items
// of a request. The base's own query is replaced; one value per name, a later
// write replacing an earlier one. Short-lived, one per URL; not synchronised.
class AuthUrlBuilder {
public:
  // "state", "nonce", "scope", "client_id" (the given client id) and
  // "redirect_uri", also when empty; "code_challenge" and
  // "code_challenge_method" only when both are non-empty; "login_hint" only
  // when non-empty.
  void addRequestQueryItems(const MVKAuthRequest& request, const std::string& clientId);

  // The base; nil forms no URL.
  std::optional<std::string> urlForOidcWithoutParameters;
  std::map<std::string, std::string> queryItems;

  std::vector<platform::URLQueryItem> makeQueryItems() const;
  // Nil without a base or when the base is not a URL. Names and values are
  // percent-encoded, "+" as "%2B".
  std::optional<platform::URL> build() const;
};

}  // namespace morvik
