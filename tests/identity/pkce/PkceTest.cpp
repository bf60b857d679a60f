/*
 * Tests the PKCE helpers. base64Url encodes bytes with the URL-safe alphabet and no padding, and
 * makeCodeVerifier draws random verifiers of varying length from that alphabet. codeChallengeS256
 * maps a verifier to a 43-character challenge. Known octets tie the encoder and the challenge
 * function together, and a trapped fatal error shows that a failing random source stops verifier
 * creation.
 */
#include "identity/pkce/Pkce.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/security/SecurityTestHooks.h"
#include "tests/support/FatalErrorTrap.h"

namespace morvik {
namespace {

// True only for the characters base64Url can produce: letters, digits, - and _.
bool isBase64UrlCharacter(char character) {
  return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z') ||
         (character >= '0' && character <= '9') || character == '-' || character == '_';
}

// RFC 7636, Appendix B.
const std::vector<std::uint8_t> kAppendixBOctets = {116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                                    125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                                    191, 240, 91,  88,  5,   88,  83,  132, 141, 121};
// The base64Url of kAppendixBOctets; the challenge below is codeChallengeS256 of this verifier.
constexpr const char* kAppendixBVerifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr const char* kAppendixBChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";

TEST(PkceTest, AppendixBVerifierAndChallenge) {
  EXPECT_EQ(base64Url(platform::Data(kAppendixBOctets)), kAppendixBVerifier);
  EXPECT_EQ(codeChallengeS256(kAppendixBVerifier), kAppendixBChallenge);
}

TEST(PkceTest, Base64UrlSwapsTheTwoWebUnsafeCharactersAndDropsPadding) {
  // Traced: bits 11111011 11111111 split into 6-bit groups 111110, 111111 and 1111 padded to
  // 111100, that is 62, 63 and 60; standard base64 gives +/8=, while here 62 and 63 become - and _
  // and the padding is dropped.
  EXPECT_EQ(base64Url(platform::Data(std::vector<std::uint8_t>{0xfb, 0xff})), "-_8");
  EXPECT_EQ(base64Url(platform::Data(std::vector<std::uint8_t>{0xfb, 0xff, 0xbf})), "-_-_");
  // Empty input gives an empty string.
  EXPECT_EQ(base64Url(platform::Data()), "");
}

TEST(PkceTest, VerifiersAreFreshUnreservedTextsOfLegalLength) {
  std::set<std::string> verifiers;
  std::set<std::size_t> lengths;
  // 200 draws, each checked against the 43 to 128 character bounds and the alphabet.
  for (int draw = 0; draw < 200; ++draw) {
    const std::string verifier = makeCodeVerifier();
    ASSERT_GE(verifier.size(), 43U);
    ASSERT_LE(verifier.size(), 128U);
    for (const char character : verifier) {
      ASSERT_TRUE(isBase64UrlCharacter(character)) << verifier;
    }
    verifiers.insert(verifier);
    lengths.insert(verifier.size());
  }
  // No two draws repeat.
  EXPECT_EQ(verifiers.size(), 200U);
  // The byte count is drawn too, not fixed.
  EXPECT_GT(lengths.size(), 1U);
}

TEST(PkceTest, ChallengeIs43CharactersAndStable) {
  const std::string verifier = makeCodeVerifier();
  const std::string challenge = codeChallengeS256(verifier);
  // The digest is 32 bytes, and 256 bits in unpadded base64 take ceil(256 / 6) = 43 characters.
  EXPECT_EQ(challenge.size(), 43U);
  EXPECT_EQ(codeChallengeS256(verifier), challenge);
  EXPECT_NE(codeChallengeS256(verifier + "x"), challenge);
}

TEST(PkceTest, FailingRandomSourceStopsInsteadOfMakingAGuessableVerifier) {
  testing::FatalErrorTrap trap;
  // The hook is switched back afterwards, so later tests get a working random source.
  platform::SecurityTestHooks::setRandomFailing(true);
  EXPECT_THROW(makeCodeVerifier(), testing::FatalErrorRaised);
  platform::SecurityTestHooks::setRandomFailing(false);
}

}  // namespace
}  // namespace morvik
