#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/Data.h"

namespace morvik {

// The PKCE helpers of RFC 7636, stateless and safe from any thread.

// Base64 with "-" and "_" for "+" and "/", and no "=" padding.
std::string base64Url(const platform::Data& bytes);

// A fresh code verifier: 32 to 96 bytes (the count itself random) from the
// secure random source, base64url-encoded to 43 to 128 characters. A failing
// random source is a fatal stop: a verifier from unfilled bytes would be
// guessable.
std::string makeCodeVerifier();

// The S256 challenge of a verifier: base64url of the SHA-256 of its UTF-8
// bytes, 43 characters.
std::string codeChallengeS256(std::string_view verifier);

}  // namespace morvik
