#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/url/URLComponents.h"
#include "platform/security/SecurityTestHooks.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "platform/webkit/WKWebView.h"
#include "tests/platform/webkit/DrawnPageControls.h"
#include "tests/platform/webkit/RecordingNavigationDelegate.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OpenIdProviderProcess.h"
#include "tests/support/OpenIdTokenExchange.h"
#include "tests/support/PkcePair.h"
#include "tests/support/SnapshotTesting.h"
#include "tests/support/TouchDriver.h"
#include "tools/scripted-user/WebViewUser.h"

// A sign-in at the local OpenID provider in the web view stand-in, as the
// in-app web module runs it: the user sends the provider's forms through
// the web view (scripted, or by taps and typing on the drawn page), every
// step is a navigation the policy sees, and the final redirect to the
// partner's custom scheme reaches the policy, which cancels it and keeps
// the URL.
namespace platform {
namespace {

using morvik::testing::OpenIdProviderProcess;
using webkittest::RecordingNavigationDelegate;

std::optional<std::string> queryItem(const URL& url, const std::string& name) {
  for (const auto& item : URLComponents::fromURL(url, false).queryItems().value_or(std::vector<URLQueryItem>{})) {
    if (item.name == name) {
      return item.value;
    }
  }
  return std::nullopt;
}

class WKWebViewLoginE2ETest : public morvik::testing::MainLoopTest {
protected:
  void SetUp() override {
    provider = OpenIdProviderProcess::startForTest();
    if (!provider) {
      return;
    }
    // The web view checks the provider's certificate as the system does.
    SecurityTestHooks::setSystemAnchorsPath(provider->authorityFile());
    auto configuration = make<WKWebViewConfiguration>();
    configuration->setWebsiteDataStore(WKWebsiteDataStore::nonPersistent());
    webView = make<WKWebView>(CGRect{0, 0, 390, 700}, configuration);
    webView->setNavigationDelegate(delegate);
    window->addSubview(webView);
    window->makeKeyAndVisible();
    // As the web module does: answered from a global queue, and a URL of
    // another scheme goes outside the web view.
    delegate->answersFromGlobalQueue = true;
    delegate->policy = [this](const WKNavigationAction& action) {
      const std::string scheme = action.request().url().scheme().value_or("");
      if (scheme == "http" || scheme == "https") {
        return WKNavigationActionPolicy::allow;
      }
      callback = action.request().url();
      return WKNavigationActionPolicy::cancel;
    };
  }

  void TearDown() override { SecurityTestHooks::setSystemAnchorsPath({}); }

  std::string authorizationURL(const std::string& challenge) const {
    auto components = URLComponents::fromString(provider->authorizationEndpoint());
    components->setQueryItems(std::vector<URLQueryItem>{{"client_id", provider->options().clientId},
                                                        {"redirect_uri", provider->options().redirectURI},
                                                        {"response_type", "code"},
                                                        {"scope", "openid profile"},
                                                        {"state", "state-7"},
                                                        {"nonce", "nonce-7"},
                                                        {"code_challenge", challenge},
                                                        {"code_challenge_method", "S256"}});
    return components->string();
  }

  // Until a page is shown after what the log holds now, or the callback came.
  void waitForPageOrCallback() {
    const std::size_t from = delegate->log.size();
    clock.pumpUntil(
        [&] {
          return !webView->isLoading() &&
                 (callback || (delegate->log.size() > from && delegate->log.back().starts_with("finish")));
        },
        30);
    clock.runReady();
  }

  std::unique_ptr<OpenIdProviderProcess> provider;
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 390, 700});
  std::shared_ptr<WKWebView> webView;
  std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
  std::optional<URL> callback;
};

TEST_F(WKWebViewLoginE2ETest, TheUserSignsInThroughTheWebViewAndTheCallbackReachesThePolicy) {
  if (!provider) {
    return;
  }
  const std::string verifier = morvik::testing::makeTestCodeVerifier();
  const std::string start = authorizationURL(morvik::testing::s256TestChallenge(verifier));
  morvik::scripted::WebViewUser user({{"login", "demo"}, {"password", "demo"}});

  webView->load(URLRequest(*URL::fromString(start)));
  waitForPageOrCallback();
  for (int page = 0; page < 10 && !callback; ++page) {
    const auto submitted = user.submitForm(*webView);
    ASSERT_TRUE(submitted.isSuccess()) << submitted.error();
    waitForPageOrCallback();
  }

  ASSERT_TRUE(callback.has_value()) << ::testing::PrintToString(delegate->log);
  EXPECT_EQ(delegate->log.front(), "policy other " + start + " @ (no url)");
  EXPECT_EQ(std::count(delegate->log.begin(), delegate->log.end(), delegate->log.front()), 1);
  EXPECT_EQ(callback->scheme(), "org.morvik.partnerdemo");
  EXPECT_EQ(callback->host(), "oidc-callback");
  EXPECT_EQ(queryItem(*callback, "state"), "state-7");
  const std::string code = queryItem(*callback, "code").value_or("");
  ASSERT_FALSE(code.empty()) << callback->absoluteString();
  // The callback was the last step, offered as a redirect and cancelled: nothing failed.
  EXPECT_TRUE(delegate->log.back().starts_with("policy other " + callback->absoluteString() + " @ "))
      << ::testing::PrintToString(delegate->log);
  EXPECT_FALSE(webView->isLoading());

  morvik::testing::expectTokensOnlyWithItsVerifier(*provider, code, verifier, morvik::testing::makeTestCodeVerifier());
}

TEST_F(WKWebViewLoginE2ETest, APersonSignsInByTappingTheDrawnPagesFieldsAndButtons) {
  if (!provider) {
    return;
  }
  const std::string verifier = morvik::testing::makeTestCodeVerifier();
  morvik::testing::TouchDriver finger(window);

  webView->load(URLRequest(*URL::fromString(authorizationURL(morvik::testing::s256TestChallenge(verifier)))));
  waitForPageOrCallback();
  const RenderedImage signIn = ViewRenderer::render(*window, 2);
  const std::vector<CGPoint> controls = webkittest::controlsAlong(*webView, 195);
  ASSERT_EQ(controls.size(), 3u) << "login, password, sign in";
  webkittest::typeIntoField(finger, *webView, controls[0], "demo");
  webkittest::typeIntoField(finger, *webView, controls[1], "demo");
  finger.tap(controls[2]);
  waitForPageOrCallback();
  // The consent page, when the provider asks: its one control is the button that allows.
  for (int page = 0; page < 3 && !callback; ++page) {
    const std::vector<CGPoint> buttons = webkittest::controlsAlong(*webView, 195);
    ASSERT_EQ(buttons.size(), 1u) << ::testing::PrintToString(delegate->log);
    finger.tap(buttons.front());
    waitForPageOrCallback();
  }

  EXPECT_TRUE(morvik::testing::matchesSnapshot(signIn, "tests/platform/webkit/snapshots/provider-sign-in@2x.png", 8));
  ASSERT_TRUE(callback.has_value()) << ::testing::PrintToString(delegate->log);
  EXPECT_EQ(queryItem(*callback, "state"), "state-7");
  const auto forms = std::count_if(delegate->actions.begin(), delegate->actions.end(), [](const auto& action) {
    return action->navigationType() == WKNavigationType::formSubmitted;
  });
  EXPECT_GE(forms, 2) << ::testing::PrintToString(delegate->log);
  morvik::testing::expectTokensOnlyWithItsVerifier(*provider, queryItem(*callback, "code").value_or(""), verifier,
                                                   morvik::testing::makeTestCodeVerifier());
}

}  // namespace
}  // namespace platform
