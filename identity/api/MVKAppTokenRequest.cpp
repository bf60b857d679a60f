/*
 * Constructs app-token requests, which add nothing to the shared OpenID parameters and pass every
 * value straight to the base.
 */
#include "identity/api/MVKAppTokenRequest.h"

#include <utility>

namespace morvik {

// Delegates to the full constructor, so the two optionals hold empty strings rather than nothing.
MVKAppTokenRequest::MVKAppTokenRequest() : MVKAppTokenRequest("", "", "", "", "", "") {}

MVKAppTokenRequest::MVKAppTokenRequest(std::string scope, std::string state, std::string nonce, std::string redirectUri,
                                       std::optional<std::string> codeChallenge,
                                       std::optional<std::string> codeChallengeMethod)
    : OpenIdRequestParameters(std::move(scope), std::move(state), std::move(nonce), std::move(redirectUri),
                              std::move(codeChallenge), std::move(codeChallengeMethod)) {}

}  // namespace morvik
