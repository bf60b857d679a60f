#pragma once

#include <string>

#include "platform/swift/Result.h"
#include "tools/scripted-user/CodeExchange.h"

namespace partnerdemo {

// The tokens the provider issued for a code.
struct IssuedTokens {
  std::string tokenType;
  std::string accessToken;
  std::string idToken;
  long expiresIn = 0;
};

// The partner's back end, as far as the demo needs one: it exchanges the
// authorization code the application received, with the PKCE verifier the
// application made, at the provider's token endpoint (a public client, so
// no secret). One object per exchange; not synchronised.
class PartnerBackEnd {
public:
  explicit PartnerBackEnd(morvik::scripted::TokenEndpoint endpoint);

  // The tokens, or what the provider or the transfer said instead.
  platform::Result<IssuedTokens, std::string> exchange(const std::string& code, const std::string& verifier) const;

private:
  morvik::scripted::TokenEndpoint endpoint_;
};

}  // namespace partnerdemo
