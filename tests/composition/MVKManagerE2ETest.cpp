// A partner application signs a user in through the SDK at a real OpenID
// provider run locally: the SDK is configured on a test stand whose remote
// configuration points the web-authorization page at the provider, builds
// the authorization URL with PKCE, and reads the callback; the partner's
// back end then exchanges the code with its verifier.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composition/MVKManager.h"
#include "core/settings/StaticStorageService.h"
#include "identity/api/MVKUtils.h"
#include "login-ui/screens/InstalledWebScenePresenter.h"
#include "platform/foundation/url/URLComponents.h"
#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/OpenIdTokenExchange.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/StandNetworkTest.h"
#include "tools/scripted-user/ScriptedUserAgent.h"

namespace morvik {
namespace {

using scripted::ScriptedUserAgent;
using testing::expectTokensOnlyWithItsVerifier;
using testing::FixtureAnswer;
using testing::OpenIdProviderProcess;
using testing::RecordingWebScenePresenter;

// Returns the value of the first query item called name. A URL with no query, or no item of that
// name, gives nullopt.
std::optional<std::string> queryItem(const std::string& url, const std::string& name) {
  const auto components = platform::URLComponents::fromString(url);
  for (const platform::URLQueryItem& item : components->queryItems().value_or(std::vector<platform::URLQueryItem>{})) {
    if (item.name == name) {
      return item.value;
    }
  }
  return std::nullopt;
}

class MVKManagerE2ETest : public testing::StandNetworkTest {
protected:
  void SetUp() override {
    // If the provider process cannot be started, provider stays null and SetUp stops before
    // installing the stand bundle, the configuration answer and the presenter.
    provider = OpenIdProviderProcess::startForTest();
    if (!provider) {
      return;
    }
    // The IFT cloud stand's page is the provider's authorization route.
    installStandBundle({{"network.urls.ift-cloud-oidc-web-page", provider->authorizationEndpoint()}});
    // The remote configuration points morvikIDOidcWebUrl at the same endpoint. configure() waits
    // for this value to reach storage.
    server().answer("/mobile/config.json",
                    FixtureAnswer::json(200, R"({"morvikIDOidcWebUrl":")" + provider->authorizationEndpoint() + "\"}"));
    // With the recording presenter installed, the SDK's in-app browser pages are recorded in pages
    // instead of being shown. TearDown clears the presenter so later tests have none.
    InstalledWebScenePresenter::install(pages);
  }
  void TearDown() override { InstalledWebScenePresenter::install(nullptr); }

  // The partner's configuration, waiting for the stand's remote configuration.
  void configure() {
    // Configures with the provider's client id on the IFT cloud stand. The pump then reads a fresh
    // storage view until the fetched remote config holds the provider endpoint, so later
    // authorizations use that endpoint.
    MVKManager::initMorvikID(provider->options().clientId, MVKStandType::iftCloud, "Partner Demo", std::nullopt,
                             nullptr, nullptr);
    clock.pumpUntil(
        [&] { return StaticStorageService().remoteConfig().morvikIDOidcWebUrl == provider->authorizationEndpoint(); });
  }

  // The URL the SDK hands to the in-app browser for a request.
  std::string authorize(const std::string& state, const std::string& challenge) {
    // The count taken before the call lets the check confirm that this call added exactly one
    // shown page. If nothing was shown, an empty string is returned instead of reading an empty
    // vector.
    const std::size_t shownBefore = pages->shown.size();
    // The nonce is derived from the state, so "state-1" gets "nonce-of-state-1", and a response
    // can be matched to its request. The challenge method is the one MVKAuthRequest supplies.
    MVKManager::auth(
        platform::make<MVKAuthRequest>("openid", state, "nonce-of-" + state, provider->options().redirectURI,
                                       std::nullopt, challenge, MVKAuthRequest::challengeMethod(), std::nullopt),
        screen);
    EXPECT_EQ(pages->shown.size(), shownBefore + 1);
    return pages->shown.empty() ? "" : pages->shown.back().url;
  }

  // The user at the provider's pages, up to the redirect to the app.
  std::string signIn(const std::string& url) const {
    // The scripted user enters "demo" as both login and password on the provider's pages and
    // follows them to the redirect back to the app. On failure the error is reported and an empty
    // string is returned.
    ScriptedUserAgent user({{"login", "demo"}, {"password", "demo"}}, provider->authorityFile());
    const auto callback = user.signIn(url);
    EXPECT_TRUE(callback.isSuccess()) << callback.error();
    return callback.isSuccess() ? callback.value() : "";
  }

  // getResponseFrom hands its response to the callback. received is returned as the callback left
  // it, so the result is null if the callback has not run by the time the call returns.
  static std::shared_ptr<MVKAuthResponse> responseFrom(const std::string& callback) {
    std::shared_ptr<MVKAuthResponse> received;
    MVKManager::getResponseFrom(*platform::URL::fromString(callback),
                                [&](const std::shared_ptr<MVKAuthResponse>& response) { received = response; });
    return received;
  }

  std::unique_ptr<OpenIdProviderProcess> provider;
  std::shared_ptr<RecordingWebScenePresenter> pages = std::make_shared<RecordingWebScenePresenter>();
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
};

TEST_F(MVKManagerE2ETest, CodeOfTheCallbackGivesTokensOnlyWithTheRequestsVerifier) {
  // Only the challenge derived from the verifier goes into the URL. The verifier itself stays with
  // the test, which acts as the partner's back end.
  const std::string verifier = MVKUtils::createVerifier();
  const std::string challenge = MVKUtils::createChallenge(verifier);
  configure();

  const std::string url = authorize("state-1", challenge);

  // Checking for the endpoint followed by "?" confirms that the parameters were appended as a
  // query to the provider's authorization endpoint.
  EXPECT_TRUE(url.starts_with(provider->authorizationEndpoint() + "?")) << url;
  EXPECT_EQ(queryItem(url, "client_id"), provider->options().clientId);
  EXPECT_EQ(queryItem(url, "code_challenge"), challenge);
  // S256 is the PKCE method whose challenge is the SHA-256 digest of the verifier.
  EXPECT_EQ(queryItem(url, "code_challenge_method"), "S256");
  EXPECT_EQ(pages->shown.back().presenter, screen);

  const std::shared_ptr<MVKAuthResponse> response = responseFrom(signIn(url));

  ASSERT_NE(response, nullptr);
  EXPECT_TRUE(response->isSuccess()) << response->error().value_or("");
  EXPECT_EQ(response->state(), "state-1");
  EXPECT_EQ(response->nonce(), "nonce-of-state-1");
  EXPECT_EQ(response->error(), std::nullopt);
  const std::string code = response->authCode().value_or("");
  ASSERT_FALSE(code.empty());

  // The code must be exchangeable with this request's verifier and not with a second, freshly
  // created verifier.
  expectTokensOnlyWithItsVerifier(*provider, code, verifier, MVKUtils::createVerifier());
}

TEST_F(MVKManagerE2ETest, CallbackWithAChangedStateIsRefused) {
  configure();
  const std::string callback = signIn(authorize("state-2", MVKUtils::createChallenge(MVKUtils::createVerifier())));
  // 13 is the length of "state=state-2". The replace therefore swaps exactly that item for
  // "state=forged" and leaves the code untouched.
  const std::size_t state = callback.find("state=state-2");
  ASSERT_NE(state, std::string::npos) << callback;

  const std::shared_ptr<MVKAuthResponse> response =
      responseFrom(std::string(callback).replace(state, 13, "state=forged"));

  ASSERT_NE(response, nullptr);
  EXPECT_FALSE(response->isSuccess());
  // The changed state is refused with invalid_state, while the response still reports the state
  // the callback carried.
  EXPECT_EQ(response->error(), "invalid_state");
  EXPECT_EQ(response->state(), "forged");
}

}  // namespace
}  // namespace morvik
