/*
 * Makes PKCE code verifiers and their S256 challenges, both written through base64Url, which turns
 * standard base64 into its URL-safe form without padding. The verifier first draws a random byte
 * count, then fills that many bytes from the secure random source.
 */
#include "identity/pkce/Pkce.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/commoncrypto/CommonDigest.h"
#include "platform/security/SecRandom.h"
#include "platform/swift/FatalError.h"
#include "platform/swift/RandomNumberGenerator.h"

namespace morvik {
namespace {

constexpr std::int64_t kShortestVerifierBytes = 32;
// 32 + 0..<65 bytes: at most 96, which encode to 128 characters.
constexpr std::int64_t kExtraVerifierByteChoices = 65;

}  // namespace

std::string base64Url(const platform::Data& bytes) {
  std::string text = bytes.base64EncodedString();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  // Only padding is stripped, since standard base64 never contains "=" elsewhere. For example, one
  // byte gives "AA==", which becomes "AA". Empty data, or text that is all "=", returns an empty
  // string.
  const std::size_t first = text.find_first_not_of('=');
  if (first == std::string::npos) {
    return "";
  }
  return text.substr(first, text.find_last_not_of('=') + 1 - first);
}

std::string makeCodeVerifier() {
  // The count is 32 plus a draw below 65. For example, 32 bytes encode to 44 characters with one
  // "=", which leaves 43.
  const auto count =
      static_cast<std::size_t>(kShortestVerifierBytes + platform::randomInt(0, kExtraVerifierByteChoices));
  std::vector<std::uint8_t> bytes(count);
  if (platform::SecRandomCopyBytes(platform::kSecRandomDefault, bytes.size(), bytes.data()) !=
      platform::errSecSuccess) {
    platform::fatalError("The secure random source failed: no PKCE code verifier can be made");
  }
  return base64Url(platform::Data(std::move(bytes)));
}

std::string codeChallengeS256(std::string_view verifier) {
  std::array<unsigned char, platform::CC_SHA256_DIGEST_LENGTH> digest{};
  // The 32-byte digest always encodes to 43 characters.
  platform::CC_SHA256(verifier.data(), static_cast<platform::CC_LONG>(verifier.size()), digest.data());
  return base64Url(platform::Data(digest.data(), digest.size()));
}

}  // namespace morvik
