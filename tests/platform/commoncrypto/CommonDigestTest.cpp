/*
 * Checks CC_SHA256 through two helpers. sha256 hashes a string's bytes into a Data, and base64Url
 * turns Data into base64url text without padding. One test matches the RFC example; the other
 * checks the digest of empty input.
 */
#include "platform/commoncrypto/CommonDigest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/foundation/Data.h"

namespace platform {
namespace {

std::string base64Url(const Data& data) {
  std::string text = data.base64EncodedString();
  std::replace(text.begin(), text.end(), '+', '-');
  std::replace(text.begin(), text.end(), '/', '_');
  // Drops the trailing '=' padding. If the text were all '=', find_last_not_of would return npos,
  // which wraps to 0 when 1 is added, so everything is erased.
  text.erase(text.find_last_not_of('=') + 1);
  return text;
}

Data sha256(const std::string& text) {
  unsigned char digest[CC_SHA256_DIGEST_LENGTH];
  // The length is cast to CC_LONG because the hash takes its length in that type.
  CC_SHA256(text.data(), static_cast<CC_LONG>(text.size()), digest);
  return Data(digest, sizeof digest);
}

// RFC 7636, appendix B: the code challenge of the example verifier.
TEST(CommonDigestTest, Sha256OfTheVerifierGivesTheRfc7636Challenge) {
  EXPECT_EQ(base64Url(sha256("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(CommonDigestTest, Sha256OfNothingIsTheKnownEmptyDigest) {
  EXPECT_EQ(sha256("").base64EncodedString(), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
}

}  // namespace
}  // namespace platform
