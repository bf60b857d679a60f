/*
 * Makes PKCE values with OpenSSL: a verifier from 32 random bytes and an S256 challenge from a
 * SHA-256 digest, both turned into unpadded base64url by one helper.
 */
#include "tests/support/PkcePair.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>

namespace morvik::testing {
namespace {

std::string base64URL(const unsigned char* bytes, std::size_t count) {
  // Leaves room for 4 characters for each started group of 3 bytes: 32 bytes give 44 characters,
  // and stripping the padding leaves 43.
  std::string text(4 * ((count + 2) / 3), '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes, static_cast<int>(count));
  text.resize(static_cast<std::size_t>(written));
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  // Removes the trailing '=' padding, which base64url leaves out; a 32-byte input ends in exactly
  // one.
  text.erase(text.find_last_not_of('=') + 1);
  return text;
}

}  // namespace

std::string makeTestCodeVerifier() {
  std::array<unsigned char, 32> bytes{};
  EXPECT_EQ(RAND_bytes(bytes.data(), static_cast<int>(bytes.size())), 1);
  return base64URL(bytes.data(), bytes.size());
}

std::string s256TestChallenge(const std::string& verifier) {
  std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
  SHA256(reinterpret_cast<const unsigned char*>(verifier.data()), verifier.size(), digest.data());
  return base64URL(digest.data(), digest.size());
}

}  // namespace morvik::testing
