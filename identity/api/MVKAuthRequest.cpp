/*
 * Constructs authorization requests and supplies the PKCE method name. The shared OpenID values go
 * to the base, while the single-sign-on base and the login hint are kept here.
 */
#include "identity/api/MVKAuthRequest.h"

namespace morvik {

MVKAuthRequest::MVKAuthRequest() : MVKAuthRequest("", "", "", "", std::nullopt, "", "", "") {}

MVKAuthRequest::MVKAuthRequest(std::string scope, std::string state, std::string nonce, std::string redirectUri,
                               std::optional<std::string> ssoBaseUrl, std::optional<std::string> codeChallenge,
                               std::optional<std::string> codeChallengeMethod, std::optional<std::string> loginHint)
    : OpenIdRequestParameters(std::move(scope), std::move(state), std::move(nonce), std::move(redirectUri),
                              std::move(codeChallenge), std::move(codeChallengeMethod)),
      ssoBaseUrl_(std::move(ssoBaseUrl)),
      loginHint_(std::move(loginHint)) {}

const std::string& MVKAuthRequest::challengeMethod() {
  // Allocated once and never freed, so the returned reference stays valid even while statics are
  // destroyed at exit.
  static const auto* method = new std::string("S256");
  return *method;
}

}  // namespace morvik
