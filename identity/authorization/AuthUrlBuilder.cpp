/*
 * Turns a builder's base and named items into one URL. The items sit in a name-sorted map, are
 * copied out in name order and become the base's whole query, and the result is logged before it
 * is returned.
 */
#include "identity/authorization/AuthUrlBuilder.h"

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/url/URLComponents.h"

namespace morvik {
namespace {

bool isNonEmpty(const std::optional<std::string>& text) { return text && !text->empty(); }

// The URL one item a line, for the request log.
std::string requestLog(const std::optional<platform::URL>& url) {
  // A URL that could not be formed logs as the bare prefix.
  std::string text = url ? url->absoluteString() : std::string();
  for (char& character : text) {
    if (character == '&') {
      character = '\n';
    }
  }
  return StringTable::text(StringTable::Plain::logsRequestFormed) + " " + text;
}

}  // namespace

void AuthUrlBuilder::addRequestQueryItems(const MVKAuthRequest& request, const std::string& clientId) {
  queryItems["state"] = request.state();
  queryItems["nonce"] = request.nonce();
  queryItems["scope"] = request.scope();
  queryItems["client_id"] = clientId;
  queryItems["redirect_uri"] = request.redirectUri();
  // A challenge without its method, or a method without its challenge, sends neither, so the
  // server never gets half a PKCE pair.
  if (isNonEmpty(request.codeChallenge()) && isNonEmpty(request.codeChallengeMethod())) {
    queryItems["code_challenge"] = *request.codeChallenge();
    queryItems["code_challenge_method"] = *request.codeChallengeMethod();
  }
  if (isNonEmpty(request.loginHint())) {
    queryItems["login_hint"] = *request.loginHint();
  }
}

std::vector<platform::URLQueryItem> AuthUrlBuilder::makeQueryItems() const {
  std::vector<platform::URLQueryItem> items;
  items.reserve(queryItems.size());
  // The map iterates by name, so the query comes out alphabetical: "client_id" before "nonce"
  // before "state".
  for (const auto& [name, value] : queryItems) {
    items.push_back({name, value});
  }
  return items;
}

std::optional<platform::URL> AuthUrlBuilder::build() const {
  if (!urlForOidcWithoutParameters) {
    return std::nullopt;
  }
  std::optional<platform::URLComponents> components = platform::URLComponents::fromString(*urlForOidcWithoutParameters);
  if (!components) {
    return std::nullopt;
  }
  components->setQueryItems(makeQueryItems());
  std::optional<platform::URL> url = components->url();
  diagnostic(requestLog(url));
  return url;
}

}  // namespace morvik
