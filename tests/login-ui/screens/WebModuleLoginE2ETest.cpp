// A partner's user signs in through the SDK's in-app web module at a real
// OpenID provider run locally over HTTPS: the remote configuration turns the
// web view on and lists the provider's host, the module loads the
// authorization page in the web view stand-in, checking the provider's
// certificate against the partner's shipped one, the user sends the provider's forms
// through it, and the redirect to the partner's custom scheme leaves the
// web view through the navigation policy, to the application that owns the
// scheme. Its callback gives a code that the partner's back end exchanges
// with the verifier.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composition/MVKManager.h"
#include "core/settings/StaticStorageService.h"
#include "identity/api/MVKUtils.h"
#include "login-ui/screens/web/AuthWebView.h"
#include "login-ui/screens/web/BaseWebViewController.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/OpenIdTokenExchange.h"
#include "tests/support/StandNetworkTest.h"
#include "tools/scripted-user/WebViewUser.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::OpenIdProviderProcess;

class WebModuleLoginE2ETest : public testing::StandNetworkTest {
protected:
  void SetUp() override {
    // Its certificate comes from the authority the partner's bundle ships.
    provider = OpenIdProviderProcess::startForTest({.authority = network.pki().shippedRoot()});
    if (!provider) {
      return;
    }
    installStandBundle({{"network.urls.ift-cloud-oidc-web-page", provider->authorizationEndpoint()}});
    server().answer(
        "/mobile/config.json",
        FixtureAnswer::json(200, R"({"morvikIDOidcWebUrl":")" + provider->authorizationEndpoint() +
                                     R"(","hostWhiteList":["127.0.0.1"],)"
                                     R"("toggles":{"morvikIDWebViewEnabled":true,"morvikIDOIDC2AppEnabled":false,)"
                                     R"("morvikIDSessionIdEnabled":false,"morvikIDAppTokenEnabled":false,)"
                                     R"("app2appDialogEnabled":false}})"));
    application.install("org.morvik.partnerdemo");
  }

  void configure() {
    MVKManager::initMorvikID(provider->options().clientId, MVKStandType::iftCloud, "Partner Demo", std::nullopt,
                             nullptr, nullptr);
    clock.pumpUntil([&] { return StaticStorageService().remoteConfig().hostsWhiteList.has_value(); });
  }

  // The web module the authorization presented over the partner's screen.
  std::shared_ptr<BaseWebViewController> webModule() const {
    const auto navigation =
        std::dynamic_pointer_cast<platform::UINavigationController>(screen->presentedViewController());
    return navigation ? std::dynamic_pointer_cast<BaseWebViewController>(navigation->topViewController()) : nullptr;
  }

  std::optional<std::string> callback() const {
    for (const std::string& opened : application.openedURLs()) {
      if (opened.starts_with(provider->options().redirectURI)) {
        return opened;
      }
    }
    return std::nullopt;
  }

  // Until the web view shows a page other than `shown`, or the callback left it.
  void waitForPageOrCallback(platform::WKWebView& webView,
                             const std::shared_ptr<platform::WKBackForwardListItem>& shown) {
    clock.pumpUntil(
        [&] { return callback() || (!webView.isLoading() && webView.backForwardList()->currentItem() != shown); }, 30);
    clock.runReady();
  }

  std::unique_ptr<OpenIdProviderProcess> provider;
  testing::DiagnosticCapture diagnostics;
  testing::ApplicationDriver application;
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindow> window =
      application.connectScene(platform::UISceneActivationState::foregroundActive, screen);
};

TEST_F(WebModuleLoginE2ETest, TheUserSignsInInTheWebModuleAndTheCallbackGivesTokensWithTheVerifier) {
  if (!provider) {
    return;
  }
  configure();
  const std::string verifier = MVKUtils::createVerifier();
  MVKManager::auth(platform::make<MVKAuthRequest>("openid", "state-web", "nonce-web", provider->options().redirectURI,
                                                  std::nullopt, MVKUtils::createChallenge(verifier),
                                                  MVKAuthRequest::challengeMethod(), std::nullopt),
                   screen);
  clock.advance(1);
  const auto module = webModule();
  ASSERT_NE(module, nullptr) << (screen->presentedViewController() ? screen->presentedViewController()->description()
                                                                   : "nothing presented")
                             << ::testing::PrintToString(diagnostics.texts());
  EXPECT_NE(std::dynamic_pointer_cast<AuthWebView>(module->contentView()), nullptr);
  const auto webView = module->contentView()->webView();

  scripted::WebViewUser user({{"login", "demo"}, {"password", "demo"}});
  waitForPageOrCallback(*webView, nullptr);
  const std::string firstPage = webView->url() ? webView->url()->absoluteString() : "";
  EXPECT_TRUE(firstPage.starts_with(provider->baseURL())) << firstPage;
  for (int page = 0; page < 10 && !callback(); ++page) {
    const auto shown = webView->backForwardList()->currentItem();
    const auto submitted = user.submitForm(*webView);
    ASSERT_TRUE(submitted.isSuccess()) << submitted.error();
    waitForPageOrCallback(*webView, shown);
  }
  ASSERT_TRUE(callback().has_value()) << ::testing::PrintToString(application.openedURLs());
  const std::string lastPage = webView->url() ? webView->url()->absoluteString() : "";
  EXPECT_TRUE(lastPage.starts_with(provider->baseURL())) << "the callback never loaded: " << lastPage;

  std::shared_ptr<MVKAuthResponse> response;
  MVKManager::getResponseFrom(*platform::URL::fromString(*callback()),
                              [&](const std::shared_ptr<MVKAuthResponse>& received) { response = received; });
  ASSERT_NE(response, nullptr);
  EXPECT_TRUE(response->isSuccess()) << response->error().value_or("");
  EXPECT_EQ(response->state(), "state-web");
  EXPECT_EQ(response->nonce(), "nonce-web");
  const std::string code = response->authCode().value_or("");
  ASSERT_FALSE(code.empty());

  testing::expectTokensOnlyWithItsVerifier(*provider, code, verifier, MVKUtils::createVerifier());
}

}  // namespace
}  // namespace morvik
