/*
 * Tests MVKUtils' callback parsing, its PKCE verifier and challenge helpers, and its reading of
 * the SSO redirect target from a URL.
 */
#include "identity/api/MVKUtils.h"

#include <gtest/gtest.h>

#include "core/settings/StaticStorageService.h"
#include "identity/api/MVKAuthRequest.h"
#include "identity/callback/CallbackReader.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class MVKUtilsTest : public testing::SdkTest {
protected:
  // The test and the CallbackReader share this one store object, so values set on store are what
  // getResponse checks against.
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<MVKUtils> utils = platform::make<MVKUtils>(std::make_shared<CallbackReader>(store));
};

TEST_F(MVKUtilsTest, ParsesTheCallbackAgainstItsSettingsStore) {
  store->setState("state-1");
  store->setNonce("nonce-1");

  // The callback's state matches the stored one, so the response succeeds with the code from the
  // URL and the nonce from the store. The stored state is cleared afterwards.
  const auto response = utils->getResponse(*platform::URL::fromString("partner://cb?code=c1&state=state-1"));

  ASSERT_NE(response, nullptr);
  EXPECT_TRUE(response->isSuccess());
  EXPECT_EQ(response->authCode(), "c1");
  EXPECT_EQ(response->nonce(), "nonce-1");
  EXPECT_EQ(store->state(), std::nullopt);
}

TEST_F(MVKUtilsTest, ChallengeOfAVerifierGoesWithTheS256Method) {
  const std::string verifier = MVKUtils::createVerifier();
  // A fixed verifier pins the exact challenge. A fresh verifier's challenge is 43 characters, the
  // unpadded base64url length of a 32-byte SHA-256 digest.
  EXPECT_EQ(MVKUtils::createChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  EXPECT_EQ(MVKUtils::createChallenge(verifier).size(), 43U);
  EXPECT_EQ(MVKAuthRequest::challengeMethod(), "S256");
}

TEST_F(MVKUtilsTest, VerifierForDataIsTheBytesBase64UrlEncoded) {
  // Bytes 0xFB 0xFF split into the 6-bit values 62, 63 and 60, which base64url writes as "-", "_"
  // and "8" with no padding.
  EXPECT_EQ(MVKUtils::createVerifierForData(platform::Data::fromString("\xfb\xff")), "-_8");
}

TEST_F(MVKUtilsTest, SsoRedirectUrl) {
  EXPECT_EQ(MVKUtils::ssoRedirectUrlQueryKey(), "morvikIDRedirect");
  // The value after morvikIDRedirect is returned without its own query "?q=1".
  EXPECT_EQ(MVKUtils::getSSOUrlStringFrom(
                platform::URL::fromString("https://sso.example/a?morvikIDRedirect=https://partner.example/p?q=1")),
            "https://partner.example/p");
}

}  // namespace
}  // namespace morvik
