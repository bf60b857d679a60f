#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/api/Export.h"
#include "identity/api/OpenIdRequestParameters.h"

namespace morvik {

// What a partner application hands to the SDK to start an authorization: the
// OpenID Connect parameters of the request and, optionally, a single-sign-on
// base URL and a login hint.
// A plain value holder made with platform::make; main thread only.
class MORVIK_EXPORT MVKAuthRequest : public OpenIdRequestParameters {
public:
  // Empty scope, state, nonce and redirect URI; no single-sign-on base; empty
  // (not nil) challenge, challenge method and login hint.
  MVKAuthRequest();
  MVKAuthRequest(std::string scope, std::string state, std::string nonce, std::string redirectUri,
                 std::optional<std::string> ssoBaseUrl, std::optional<std::string> codeChallenge,
                 std::optional<std::string> codeChallengeMethod, std::optional<std::string> loginHint);

  // "S256", the PKCE method that goes with MVKUtils::createChallenge.
  static const std::string& challengeMethod();

  const std::optional<std::string>& ssoBaseUrl() const { return ssoBaseUrl_; }
  void setSsoBaseUrl(std::optional<std::string> ssoBaseUrl) { ssoBaseUrl_ = std::move(ssoBaseUrl); }
  const std::optional<std::string>& loginHint() const { return loginHint_; }
  void setLoginHint(std::optional<std::string> loginHint) { loginHint_ = std::move(loginHint); }

private:
  std::optional<std::string> ssoBaseUrl_;
  std::optional<std::string> loginHint_;
};

}  // namespace morvik
