/*
 * Tests the rule for whether a page may open in the in-app web view, the diagnostics each refusal
 * logs, and how the opener hands pages to a recording presenter. The fixture routes diagnostics
 * into a vector. Configure writes a remote configuration through a separate storage service
 * instance, which the opener's own instance then reads. The shared presenter records each request,
 * so tests inspect its shown list after calling the opener.
 */
#include "login-ui/screens/WebSceneOpener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/logging/Diagnostics.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using testing::RecordingWebScenePresenter;

// Does nothing when closed; the tests compare only its identity with what the presenter received.
class ClosingDelegate final : public BaseWebViewControllerDelegate {
public:
  void webViewControllerDidClose() override {}
};

class WebSceneOpenerTest : public testing::SdkTest {
protected:
  WebSceneOpenerTest() {
    setDiagnosticSink([this](std::string_view text) { diagnostics.emplace_back(text); });
  }
  // Clears the sink, because the lambda captures this fixture and would otherwise write into a
  // destroyed vector.
  ~WebSceneOpenerTest() override { setDiagnosticSink({}); }

  static void configure(bool isWebViewEnabled, std::optional<std::vector<std::string>> hostsWhiteList) {
    // Starts from the default configuration, so only the toggle and the host list differ from one
    // case to the next.
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isWebViewEnabledFlag = isWebViewEnabled;
    config.hostsWhiteList = std::move(hostsWhiteList);
    StaticStorageService().setRemoteConfig(config);
  }

  static platform::URL url(std::string_view text) { return *platform::URL::fromString(text); }

  std::shared_ptr<RecordingWebScenePresenter> presenter = std::make_shared<RecordingWebScenePresenter>();
  WebSceneOpener opener{std::make_shared<AppMethodsWrapper>(), std::make_shared<StaticStorageService>(), presenter};
  std::vector<std::string> diagnostics;
};

TEST_F(WebSceneOpenerTest, WithoutTheCheckEveryPageMayOpenInTheWebView) {
  configure(false, std::nullopt);
  // With the check off, any page passes, even a custom scheme, and nothing is logged.
  EXPECT_TRUE(opener.canOpenInWebView(url("https://elsewhere.example/page"), false));
  EXPECT_TRUE(opener.canOpenInWebView(url("partner:callback"), false));
  EXPECT_TRUE(diagnostics.empty());
}

// With the check on, the toggle must be on and the URL's host must match an entry exactly. Case
// counts (ID.example fails) and the port does not (8443 passes). A subdomain or a longer host
// fails, an empty or absent list refuses everything, and a URL without a host never passes.
TEST_F(WebSceneOpenerTest, WithTheCheckTheToggleMustBeOnAndTheHostListedExactly) {
  const std::vector<std::string> list = {"id.example", "pay.example"};
  const struct {
    bool isWebViewEnabled;
    std::optional<std::vector<std::string>> whiteList;
    std::string url;
    bool expected;
  } cases[] = {
      {true, list, "https://pay.example/authorize?x=1", true},
      {true, list, "http://id.example:8443/", true},
      {false, list, "https://id.example/authorize", false},
      {true, list, "https://ID.example/authorize", false},
      {true, list, "https://login.id.example/authorize", false},
      {true, list, "https://id.example.evil.example/", false},
      {true, std::vector<std::string>{}, "https://id.example/", false},
      {true, std::nullopt, "https://id.example/", false},
      {true, list, "partner:callback", false},
      {true, list, "/authorize", false},
  };
  for (const auto& example : cases) {
    configure(example.isWebViewEnabled, example.whiteList);
    EXPECT_EQ(opener.canOpenInWebView(url(example.url), true), example.expected) << example.url;
  }
}

TEST_F(WebSceneOpenerTest, ARefusalLogsTheHostOrTheUrlWithTheList) {
  configure(false, std::vector<std::string>{"id.example"});
  // With the toggle off, both lines are logged: the toggle line, then the host with the list.
  EXPECT_FALSE(opener.canOpenInWebView(url("https://id.example/authorize"), true));
  EXPECT_EQ(diagnostics,
            (std::vector<std::string>{"🆔⚙️❌ Функционал фичи MorvikIDWebView отключен",
                                      "🆔🌐❗️ id.example is not included in whiteList: [\"id.example\"]"}));

  diagnostics.clear();
  configure(true, std::nullopt);
  // With no host, the whole URL is logged in its place, and an absent list prints as nil.
  EXPECT_FALSE(opener.canOpenInWebView(url("partner:callback?code=1"), true));
  EXPECT_EQ(diagnostics,
            (std::vector<std::string>{"🆔🌐❗️ partner:callback?code=1 is not included in whiteList: nil"}));

  diagnostics.clear();
  configure(true, std::vector<std::string>{"id.example"});
  EXPECT_TRUE(opener.canOpenInWebView(url("https://id.example/authorize"), true));
  EXPECT_TRUE(diagnostics.empty());
}

TEST_F(WebSceneOpenerTest, HandsPagesToItsPresenterAndLogsTheInAppBrowser) {
  const auto controller = platform::make<platform::UIViewController>();
  const auto color = platform::UIColor::black();
  // The in-app browser is recorded with no scene value and logged with the URL.
  opener.openInSafari(url("https://id.example/authorize"), controller, color);
  ASSERT_EQ(presenter->shown.size(), 1u);
  EXPECT_EQ(presenter->shown[0].url, "https://id.example/authorize");
  EXPECT_EQ(presenter->shown[0].presenter, controller);
  EXPECT_EQ(presenter->shown[0].scene, std::nullopt);
  EXPECT_EQ(presenter->shown[0].color, color);
  EXPECT_EQ(diagnostics, (std::vector<std::string>{"🆔🦘🚪 Open with SafariVC https://id.example/authorize"}));

  const auto delegate = std::make_shared<ClosingDelegate>();
  // Not secure, so the page goes to the requested existing panel without the host check.
  opener.open(url("https://partner.example/sso"), controller, WebSceneType::existingPanel, false, color, delegate);
  ASSERT_EQ(presenter->shown.size(), 2u);
  EXPECT_EQ(presenter->shown[1].url, "https://partner.example/sso");
  EXPECT_EQ(presenter->shown[1].scene, WebSceneType::existingPanel);
  EXPECT_FALSE(presenter->shown[1].isSecure);
  // The presenter keeps the delegate weakly; it locks only because the test still holds the
  // delegate.
  EXPECT_EQ(presenter->shown[1].delegate.lock(), delegate);
}

}  // namespace
}  // namespace morvik

namespace morvik {
namespace {

// A secure, listed page opens in its requested scene. A secure, unlisted one falls back to the
// in-app browser from a new panel or the modal scene, and to the browser scene from an existing
// panel. An insecure page skips the check. The browser scene always opens the browser, and the
// modal scene logs no line of its own.
TEST_F(WebSceneOpenerTest, EachSceneChecksThePageFirstAndFallsBackToTheBrowser) {
  const auto controller = platform::make<platform::UIViewController>();
  const auto delegate = std::make_shared<ClosingDelegate>();
  const std::optional<WebSceneType> inAppBrowser = std::nullopt;
  const struct {
    WebSceneType scene;
    bool isSecure;
    bool listed;
    std::optional<WebSceneType> shown;
    const char* log;
  } rows[] = {
      {WebSceneType::newPanel, true, true, WebSceneType::newPanel, "🆔🌐🚪 Open with WebView https://id.example/a"},
      {WebSceneType::newPanel, true, false, inAppBrowser, "🆔🦘🚪 Open with SafariVC https://id.example/a"},
      {WebSceneType::newPanel, false, false, WebSceneType::newPanel, "🆔🌐🚪 Open with WebView https://id.example/a"},
      {WebSceneType::existingPanel, true, true, WebSceneType::existingPanel,
       "🆔🌐🚪 Open with WebView https://id.example/a"},
      {WebSceneType::existingPanel, true, false, WebSceneType::browser,
       "🆔🦘🚪 Open with SafariVC https://id.example/a"},
      {WebSceneType::modal, true, true, WebSceneType::modal, nullptr},
      {WebSceneType::modal, true, false, inAppBrowser, "🆔🦘🚪 Open with SafariVC https://id.example/a"},
      {WebSceneType::browser, true, true, WebSceneType::browser,
       "🆔🦘🚪 Open with SafariVC https://id.example/a"},
  };
  for (const auto& row : rows) {
    // Traces the scene's raw value times ten, plus 1 for secure and 2 for listed, so no two rows
    // share a trace.
    SCOPED_TRACE(static_cast<int>(row.scene) * 10 + (row.isSecure ? 1 : 0) + (row.listed ? 2 : 0));
    // An unlisted row uses an absent list, which the check refuses.
    configure(true, row.listed ? std::optional<std::vector<std::string>>({"id.example"}) : std::nullopt);
    presenter->shown.clear();
    opener.open(url("https://id.example/a"), controller, row.scene, row.isSecure, platform::UIColor::black(), delegate);
    ASSERT_EQ(presenter->shown.size(), 1U);
    EXPECT_EQ(presenter->shown[0].scene, row.shown);
    EXPECT_EQ(presenter->shown[0].presenter, controller);
    // Security and delegate are compared only when the page stayed in a web-view scene it asked
    // for.
    if (row.shown == row.scene && row.scene != WebSceneType::browser) {
      EXPECT_EQ(presenter->shown[0].isSecure, row.isSecure);
      EXPECT_EQ(presenter->shown[0].delegate.lock(), delegate);
    }
    const bool logged = std::ranges::find(diagnostics, row.log ? row.log : "") != diagnostics.end();
    EXPECT_EQ(logged, row.log != nullptr) << ::testing::PrintToString(diagnostics);
    // Cleared per row, so each search sees only that row's lines.
    diagnostics.clear();
  }
}

}  // namespace
}  // namespace morvik
