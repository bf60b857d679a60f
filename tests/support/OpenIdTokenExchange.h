#pragma once

#include <string>

#include "tests/support/OpenIdProviderProcess.h"

namespace morvik::testing {

// Checks what PKCE promises for a fresh code, as a partner's back end
// exchanges it at the provider's token endpoint: the exchange with another
// verifier is refused ("invalid_grant"), which leaves the code unused, and
// the exchange with the code's own verifier then gives bearer tokens.
void expectTokensOnlyWithItsVerifier(const OpenIdProviderProcess& provider, const std::string& code,
                                     const std::string& verifier, const std::string& otherVerifier);

}  // namespace morvik::testing
