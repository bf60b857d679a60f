#pragma once

#include <string>

namespace morvik::testing {

// PKCE values made by hand (RFC 7636), for tests that play a partner at the
// OpenID provider without the SDK's own code.
// 32 random bytes in base64url: 43 characters, the length the RFC recommends.
std::string makeTestCodeVerifier();
// The S256 challenge of a verifier: base64url of its SHA-256, unpadded.
std::string s256TestChallenge(const std::string& verifier);

}  // namespace morvik::testing
