#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace morvik::stand {

// The tokens the stand's identity server issued and still honours: app
// tokens, each issued to a banking application for its signed-in user and a
// partner client, and replaced by its refresh; and the access tokens they
// were exchanged for, each for one partner's page. Tokens are fresh random
// values, kept for as long as the stand runs. Thread-safe: the servers answer
// on threads of their own.
class TokenBook {
public:
  // Who an access token lets in, and where.
  struct AccessGrant {
    std::string user;
    std::string partnerClientId;
    std::string resource;
  };

  // A new app token of `user` for the partner client `clientId`.
  std::string issueAppToken(const std::string& user, const std::string& clientId);
  // A new app token in place of `appToken`, which is honoured no more;
  // nothing when `appToken` is not one the book honours for `clientId`.
  std::optional<std::string> refreshAppToken(const std::string& appToken, const std::string& clientId);
  // An access token for `resource` of the partner `partnerClientId`, on
  // behalf of the app token's user; nothing when `appToken` is not honoured.
  std::optional<std::string> exchangeAppToken(const std::string& appToken, const std::string& resource,
                                              const std::string& partnerClientId);
  // What an access token grants; nothing for a token the book never issued.
  std::optional<AccessGrant> accessGrant(const std::string& accessToken) const;

private:
  struct AppTokenHolder {
    std::string user;
    std::string clientId;
  };

  mutable std::mutex mutex_;
  std::map<std::string, AppTokenHolder> appTokens_;
  std::map<std::string, AccessGrant> accessTokens_;
};

// 32 lower-case hexadecimal digits, fresh each call.
std::string randomToken();

}  // namespace morvik::stand
