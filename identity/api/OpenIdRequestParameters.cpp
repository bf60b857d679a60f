/*
 * Stores the OpenID values that requests share and reads the client id from settings on demand.
 */
#include "identity/api/OpenIdRequestParameters.h"

#include "core/settings/StaticStorageService.h"

namespace morvik {

OpenIdRequestParameters::OpenIdRequestParameters(std::string scope, std::string state, std::string nonce,
                                                 std::string redirectUri, std::optional<std::string> codeChallenge,
                                                 std::optional<std::string> codeChallengeMethod)
    : scope_(std::move(scope)),
      state_(std::move(state)),
      nonce_(std::move(nonce)),
      redirectUri_(std::move(redirectUri)),
      codeChallenge_(std::move(codeChallenge)),
      codeChallengeMethod_(std::move(codeChallengeMethod)) {}

// A fresh settings service is made on each call, so a client id set after the request was made is
// still returned.
std::string OpenIdRequestParameters::clientId() const { return StaticStorageService().clientId().value_or(""); }

}  // namespace morvik
