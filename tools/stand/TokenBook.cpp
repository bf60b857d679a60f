/*
 * Keeps the identity server's tokens in two maps under one mutex: app tokens map to their user and
 * client, and access tokens map to their grant. A refresh moves an app token's holder to a new
 * key. An exchange leaves the app token in place and adds an access token.
 */
#include "tools/stand/TokenBook.h"

#include <utility>

#include "platform/foundation/UUID.h"
#include "platform/swift/String.h"

namespace morvik::stand {

std::string randomToken() {
  // A 36-character UUID string without its four hyphens leaves 32 digits.
  std::string text = platform::lowercased(platform::UUID().uuidString());
  std::erase(text, '-');
  return text;
}

std::string TokenBook::issueAppToken(const std::string& user, const std::string& clientId) {
  // The token is made before locking, so the lock is held only for the map.
  std::string token = randomToken();
  std::lock_guard lock(mutex_);
  appTokens_.emplace(token, AppTokenHolder{user, clientId});
  return token;
}

std::optional<std::string> TokenBook::refreshAppToken(const std::string& appToken, const std::string& clientId) {
  std::lock_guard lock(mutex_);
  const auto found = appTokens_.find(appToken);
  // A token presented by another client is treated like an unknown one.
  if (found == appTokens_.end() || found->second.clientId != clientId) {
    return std::nullopt;
  }
  // The old token is erased here, so only the replacement is honoured afterwards.
  AppTokenHolder holder = std::move(found->second);
  appTokens_.erase(found);
  std::string replacement = randomToken();
  appTokens_.emplace(replacement, std::move(holder));
  return replacement;
}

std::optional<std::string> TokenBook::exchangeAppToken(const std::string& appToken, const std::string& resource,
                                                       const std::string& partnerClientId) {
  std::lock_guard lock(mutex_);
  const auto found = appTokens_.find(appToken);
  if (found == appTokens_.end()) {
    return std::nullopt;
  }
  std::string accessToken = randomToken();
  accessTokens_.emplace(accessToken, AccessGrant{found->second.user, partnerClientId, resource});
  return accessToken;
}

std::optional<TokenBook::AccessGrant> TokenBook::accessGrant(const std::string& accessToken) const {
  std::lock_guard lock(mutex_);
  const auto found = accessTokens_.find(accessToken);
  // The grant is returned as a copy, so the caller holds nothing inside the map once the lock is
  // released.
  return found == accessTokens_.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace morvik::stand
