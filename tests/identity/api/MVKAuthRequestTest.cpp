/*
 * Tests the defaults of MVKAuthRequest and MVKAppTokenRequest, and that both read the client id
 * from the shared settings store rather than holding their own copy.
 */
#include "identity/api/MVKAuthRequest.h"

#include <gtest/gtest.h>

#include "core/settings/StaticStorageService.h"
#include "identity/api/MVKAppTokenRequest.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class MVKAuthRequestTest : public testing::SdkTest {};

// Every optional text reads as an empty string when not given; ssoBaseUrl is the one field that
// stays nullopt.
TEST_F(MVKAuthRequestTest, ArgumentLessRequestHasEmptyNotNilOptionalTexts) {
  const auto request = platform::make<MVKAuthRequest>();
  EXPECT_EQ(request->scope(), "");
  EXPECT_EQ(request->state(), "");
  EXPECT_EQ(request->nonce(), "");
  EXPECT_EQ(request->redirectUri(), "");
  EXPECT_EQ(request->ssoBaseUrl(), std::nullopt);
  EXPECT_EQ(request->codeChallenge(), "");
  EXPECT_EQ(request->codeChallengeMethod(), "");
  EXPECT_EQ(request->loginHint(), "");

  const auto tokenRequest = platform::make<MVKAppTokenRequest>();
  EXPECT_EQ(tokenRequest->codeChallenge(), "");
  EXPECT_EQ(tokenRequest->codeChallengeMethod(), "");
}

// The requests are built while the store has no client id, yet the later setClientId still shows
// up in both, so the value is looked up on each call. An unset id reads as "".
TEST_F(MVKAuthRequestTest, ClientIdIsReadFromTheSettingsStoreAtEachAccess) {
  StaticStorageService store;
  store.setClientId(std::nullopt);
  const auto request = platform::make<MVKAuthRequest>("openid", "s", "n", "partner://cb", std::nullopt, std::nullopt,
                                                      std::nullopt, std::nullopt);
  const auto tokenRequest = platform::make<MVKAppTokenRequest>();
  EXPECT_EQ(request->clientId(), "");
  EXPECT_EQ(tokenRequest->clientId(), "");

  store.setClientId("client-after-creation");

  EXPECT_EQ(request->clientId(), "client-after-creation");
  EXPECT_EQ(tokenRequest->clientId(), "client-after-creation");
}

// Needs no SDK fixture, since the method name is a static value.
TEST(MVKAuthRequestChallengeMethodTest, IsS256) { EXPECT_EQ(MVKAuthRequest::challengeMethod(), "S256"); }

}  // namespace
}  // namespace morvik
