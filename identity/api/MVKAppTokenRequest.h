#pragma once

#include <optional>
#include <string>

#include "core/api/Export.h"
#include "identity/api/OpenIdRequestParameters.h"

namespace morvik {

// What a partner application hands to the SDK to refresh its app token: the
// OpenID Connect parameters sent with the token update.
// A plain value holder made with platform::make; main thread only.
class MORVIK_EXPORT MVKAppTokenRequest : public OpenIdRequestParameters {
public:
  // Every value "", the PKCE challenge and its method included.
  MVKAppTokenRequest();
  MVKAppTokenRequest(std::string scope, std::string state, std::string nonce, std::string redirectUri,
                     std::optional<std::string> codeChallenge, std::optional<std::string> codeChallengeMethod);
};

}  // namespace morvik
