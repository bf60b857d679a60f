/*
 * Checks how PersonalCabinetRouter dispatches a click model to the native opener, the identity
 * core's partner sign-on, or the shared application, and which opened links it reports to the
 * partner's analytic handler. Test doubles record every call: RecordingOpener for native pages,
 * and ScriptedSignOn, which succeeds or refuses as set. The fixture installs applications for
 * "partnerapp" and for the javascript, file and data schemes. A link on those last schemes is
 * therefore refused by the router, since the application would take it. The table-driven cases fix
 * the order: native page first, then sign-on, then deep link and browser link.
 */
#include "cabinet/routing/PersonalCabinetRouter.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class RecordingHandler final : public MVKAnalyticEventHandler {
public:
  void handleOpeningEventWithUrl(const std::string& url) override { urls.push_back(url); }
  std::vector<std::string> urls;
};

// Keeps native URLs and handlers in parallel vectors; index i of each comes from the same open()
// call.
class RecordingOpener final : public PCNativeUrlOpenerProtocol {
public:
  void open(const std::string& nativeUrl, const std::shared_ptr<MVKAnalyticEventHandler>& handler) override {
    opened.push_back(nativeUrl);
    handlers.push_back(handler);
  }
  std::vector<std::string> opened;
  std::vector<std::shared_ptr<MVKAnalyticEventHandler>> handlers;
};

// The identity core's sign-on, answering as told: the partner page opens or
// the link is refused.
class ScriptedSignOn final : public AppTokenServiceProtocol {
public:
  // One record per goToPartnerSSO call, holding its arguments as received.
  struct Call {
    std::string webLink;
    std::optional<std::string> clientId;
    std::shared_ptr<platform::UIColor> color;
    std::optional<MVKOpenInType> openIn;
  };

  // The token always checks as valid, and refresh, save and delete do nothing; these routing tests
  // only use the sign-on call.
  platform::Result<bool, MVKError> checkAppTokenIsValid() override {
    return platform::Result<bool, MVKError>::success(true);
  }
  void refreshAppToken(std::shared_ptr<const MVKAppTokenRequest>, RefreshCompletion) override {}
  void saveAppToken(const AppTokenDataModel&) override {}
  void deleteAppToken() override {}
  std::optional<MVKError> goToPartnerSSO(const std::string& partnerWebLink,
                                         const std::optional<std::string>& partnerClientId,
                                         const std::shared_ptr<platform::UIColor>& color,
                                         std::optional<MVKOpenInType> openIn) override {
    // The call is recorded before the refusal check, so refused sign-ons still appear in `calls`.
    calls.push_back({partnerWebLink, partnerClientId, color, openIn});
    if (refuses) return MVKError(MVKErrorType::linkIsNotValid);
    return std::nullopt;
  }

  bool refuses = false;
  std::vector<Call> calls;
};

constexpr const char* kNative = "https://cabinet.test/native/page";
constexpr const char* kWebLink = "https://partner.test/sso";
constexpr const char* kDeeplink = "partnerapp://orders";
constexpr const char* kBrowser = "https://partner.test/orders";

// The client id is always "client-7", and where to open and the colour are left absent. A null or
// empty web link gives a sign-on the router treats as no link.
PCSsoModel ssoTo(std::optional<std::string> webLink) {
  return PCSsoModel{
      .webLink = std::move(webLink), .openIn = std::nullopt, .clientId = "client-7", .partnerColor = std::nullopt};
}

class PersonalCabinetRouterTest : public testing::SdkTest {
protected:
  PersonalCabinetRouterTest() {
    platform::UIApplication::shared()->clearOpenedURLs();
    // "partnerapp" accepts every URL, so deep links on it are taken; other schemes such as
    // "otherapp" have no application and are not.
    platform::UIApplication::shared()->installApplication("partnerapp", [](const platform::URL&) { return true; });
    // A system that would take scripts, files and inline documents: the router must not hand them over.
    for (const char* scheme : {"javascript", "file", "data"}) {
      platform::UIApplication::shared()->installApplication(scheme, [](const platform::URL&) { return true; });
    }
  }
  ~PersonalCabinetRouterTest() override {
    // The application is process-wide state, so installed schemes and opened URLs are cleared for
    // the next test.
    platform::UIApplication::shared()->uninstallAllApplications();
    platform::UIApplication::shared()->clearOpenedURLs();
  }

  // The absolute strings of the URLs handed to the shared application, in the order they were
  // opened.
  std::vector<std::string> openedOutside() const {
    std::vector<std::string> urls;
    for (const auto& opened : platform::UIApplication::shared()->openedURLs())
      urls.push_back(opened.url.absoluteString());
    return urls;
  }

  std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
  std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
  std::shared_ptr<ScriptedSignOn> signOn = std::make_shared<ScriptedSignOn>();
  // The router gets the handler as a shared pointer here; the last test builds one from a weak_ptr
  // instead.
  std::shared_ptr<PersonalCabinetRouter> router =
      std::make_shared<PersonalCabinetRouter>(std::make_shared<AppMethodsWrapper>(), handler, opener, signOn);
};

TEST_F(PersonalCabinetRouterTest, OpensWhatTheClickNamesInOrderAndTellsThePartnerWhatOpened) {
  // Per case: whether sign-on refuses, then the expected native opens, sign-on links, URLs opened
  // outside, and URLs told to the handler.
  struct Case {
    const char* name;
    PCClickModel click;
    bool signOnRefuses;
    std::vector<std::string> native;
    std::vector<std::string> signOns;
    std::vector<std::string> outside;
    std::vector<std::string> told;
  };
  // Trace of the refused case: sign-on is called with kWebLink and returns an error. The router
  // then opens kDeeplink and kBrowser and tells both. When sign-on succeeds, only kWebLink is told
  // and nothing opens outside.
  const std::vector<Case> cases = {
      {"native with everything opens only the native page and tells nothing",
       {kNative, ssoTo(kWebLink), kDeeplink, kBrowser},
       false,
       {kNative},
       {},
       {},
       {}},
      {"single sign-on opens the partner page and tells its web link",
       {std::nullopt, ssoTo(kWebLink), kDeeplink, kBrowser},
       false,
       {},
       {kWebLink},
       {},
       {kWebLink}},
      {"single sign-on without a web link goes on to the deep link",
       {std::nullopt, ssoTo(std::nullopt), kDeeplink, std::nullopt},
       false,
       {},
       {},
       {kDeeplink},
       {kDeeplink}},
      {"a refused single sign-on goes on to the deep link and the browser link",
       {std::nullopt, ssoTo(kWebLink), kDeeplink, kBrowser},
       true,
       {},
       {kWebLink},
       {kDeeplink, kBrowser},
       {kDeeplink, kBrowser}},
      {"a deep link and a browser link both open, both told",
       {std::nullopt, std::nullopt, kDeeplink, kBrowser},
       false,
       {},
       {},
       {kDeeplink, kBrowser},
       {kDeeplink, kBrowser}},
      {"a deep link nothing takes is not told; the browser link still is",
       {std::nullopt, std::nullopt, "otherapp://orders", kBrowser},
       false,
       {},
       {},
       {"otherapp://orders", kBrowser},
       {kBrowser}},
      {"an empty native link is no link: the browser link opens",
       {"", std::nullopt, std::nullopt, kBrowser},
       false,
       {},
       {},
       {kBrowser},
       {kBrowser}},
      {"an empty sign-on link and an empty deep link are no links either",
       {std::nullopt, ssoTo(""), "", kBrowser},
       false,
       {},
       {},
       {kBrowser},
       {kBrowser}},
      {"a script link is refused; the browser link still opens",
       {std::nullopt, std::nullopt, "javascript:alert(document.cookie)", kBrowser},
       false,
       {},
       {},
       {kBrowser},
       {kBrowser}},
      {"local file and inline data links are refused, in any letter case",
       {std::nullopt, std::nullopt, "FILE:///etc/hosts", "data:text/html;base64,PHNjcmlwdD4="},
       false,
       {},
       {},
       {},
       {}},
      {"an address that is no URL opens nothing and tells nothing",
       {std::nullopt, std::nullopt, std::nullopt, "https://partner.test/has space"},
       false,
       {},
       {},
       {},
       {}},
  };
  // The router and doubles persist across cases, so every recorder is reset before each click.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handler->urls.clear();
    opener->opened.clear();
    signOn->calls.clear();
    signOn->refuses = c.signOnRefuses;
    platform::UIApplication::shared()->clearOpenedURLs();

    router->openClick(c.click);
    // Outside opens complete through the clock, and the handler is told only then; the last test
    // depends on this ordering.
    clock.runReady();

    std::vector<std::string> signOns;
    for (const auto& call : signOn->calls) signOns.push_back(call.webLink);
    EXPECT_EQ(opener->opened, c.native);
    EXPECT_EQ(signOns, c.signOns);
    EXPECT_EQ(openedOutside(), c.outside);
    EXPECT_EQ(handler->urls, c.told);
  }
}

TEST_F(PersonalCabinetRouterTest, NoClickDoesNothing) {
  // An absent click reaches none of the three destinations.
  router->openClick(std::nullopt);
  clock.runReady();

  EXPECT_TRUE(opener->opened.empty());
  EXPECT_TRUE(signOn->calls.empty());
  EXPECT_TRUE(openedOutside().empty());
}

TEST_F(PersonalCabinetRouterTest, SignOnGetsTheClientColourAndWhereToOpen) {
  struct Case {
    std::optional<std::string> openIn;
    MVKOpenInType expected;
  };
  // Only the exact lowercase "browser" maps to browser; "Browser", "webview" and an absent value
  // all give webView.
  for (const auto& c : std::vector<Case>{{"browser", MVKOpenInType::browser},
                                         {"Browser", MVKOpenInType::webView},
                                         {"webview", MVKOpenInType::webView},
                                         {std::nullopt, MVKOpenInType::webView}}) {
    SCOPED_TRACE(c.openIn.value_or("(absent)"));
    signOn->calls.clear();
    auto sso = ssoTo(kWebLink);
    sso.openIn = c.openIn;
    router->openClick(
        PCClickModel{.nativeUrl = std::nullopt, .sso = sso, .deeplinkUrl = std::nullopt, .browserUrl = std::nullopt});

    ASSERT_EQ(signOn->calls.size(), 1u);
    EXPECT_EQ(signOn->calls[0].openIn, c.expected);
    EXPECT_EQ(signOn->calls[0].clientId, "client-7");
    EXPECT_EQ(signOn->calls[0].color, nullptr) << "no partner colour, none passed";
  }

  auto sso = ssoTo(kWebLink);
  // Each hex pair becomes a component over 255: FF gives 1.0, 80 gives 128/255 ≈ 0.502, and 00
  // gives 0.
  sso.partnerColor = "#FF8000";
  signOn->calls.clear();
  router->openClick(
      PCClickModel{.nativeUrl = std::nullopt, .sso = sso, .deeplinkUrl = std::nullopt, .browserUrl = std::nullopt});
  ASSERT_EQ(signOn->calls.size(), 1u);
  ASSERT_NE(signOn->calls[0].color, nullptr);
  const auto rgba = signOn->calls[0].color->rgba();
  EXPECT_DOUBLE_EQ(rgba.red, 1.0);
  EXPECT_NEAR(rgba.green, 128.0 / 255.0, 1e-9);
  EXPECT_DOUBLE_EQ(rgba.blue, 0.0);
}

TEST_F(PersonalCabinetRouterTest, NativePageGetsThePartnersHandler) {
  router->openClick(
      PCClickModel{.nativeUrl = kNative, .sso = std::nullopt, .deeplinkUrl = std::nullopt, .browserUrl = std::nullopt});

  ASSERT_EQ(opener->handlers.size(), 1u);
  // The native page gets the same handler object the router was built with.
  EXPECT_EQ(opener->handlers[0], handler);
}

TEST_F(PersonalCabinetRouterTest, RouterOrHandlerGoneBeforeTheOpenCompletesTellsNobody) {
  const PCClickModel click{
      .nativeUrl = std::nullopt, .sso = std::nullopt, .deeplinkUrl = kDeeplink, .browserUrl = std::nullopt};
  router->openClick(click);
  // The router is dropped after the click but before the clock runs. The deep link still opens,
  // but no one is told.
  router.reset();
  clock.runReady();
  EXPECT_EQ(openedOutside(), std::vector<std::string>{kDeeplink});
  EXPECT_TRUE(handler->urls.empty());

  // Built from a weak_ptr, so dropping the test's handler below lets it expire even while an open
  // is pending.
  auto another = std::make_shared<PersonalCabinetRouter>(
      std::make_shared<AppMethodsWrapper>(), std::weak_ptr<MVKAnalyticEventHandler>(handler), opener, signOn);
  another->openClick(click);
  const std::weak_ptr<RecordingHandler> weakHandler = handler;
  handler.reset();
  clock.runReady();
  EXPECT_TRUE(weakHandler.expired()) << "the router holds the partner's handler weakly";
}

}  // namespace
}  // namespace morvik
