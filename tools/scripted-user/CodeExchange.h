#pragma once

#include <filesystem>
#include <string>

#include "platform/swift/Result.h"
#include "tools/scripted-user/FormHttpClient.h"

namespace morvik::scripted {

// Where a public OpenID client redeems its codes: the provider's token
// endpoint, the client it registered there, and the authorities (a PEM
// file) that certify the provider; empty: the system's roots.
struct TokenEndpoint {
  std::string url;
  std::string clientId;
  std::string redirectUri;
  std::filesystem::path trustedAuthorities;
};

// The exchange a partner's back end makes for a public client: the
// authorization code and the PKCE verifier of its login, for tokens. The
// provider's answer as it came, or why the transfer failed.
platform::Result<HttpResponse, std::string> exchangeAuthorizationCode(const TokenEndpoint& endpoint,
                                                                      const std::string& code,
                                                                      const std::string& verifier);

}  // namespace morvik::scripted
