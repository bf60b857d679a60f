/*
 * Checks how AppTokenService judges a stored app token, refreshes it against the stand server, and
 * runs the partner single sign-on that exchanges the token and opens the partner link in a sheet
 * panel or the browser. The fixture builds real storage, keychain, user defaults, a foreground
 * window scene and a network service wrapped so token exchanges can be held back. It also gives
 * the service a panel factory that records each panel weakly, so tests can see when the service
 * lets one go. Tests stub answers per path on the stand server, drive the main loop through the
 * fixture's clock, and read back the requests the server received.
 */
#include "identity/tokens/AppTokenService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/keychain/KeychainWrapper.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/network/NetworkService.h"
#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "kit/state/LoadingView.h"
#include "login-ui/screens/PartnerSsoSheetPanel.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "login-ui/screens/WebScenes.h"
#include "login-ui/screens/web/BaseWebViewController.h"
#include "panel/state/SheetPanelState.h"
#include "panel/views/SurfaceView.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/safariservices/SFSafariViewController.h"
#include "platform/security/keychain/Keychain.h"
#include "platform/swift/String.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/ForwardingNetworkService.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/StandNetworkTest.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

// Path of the refresh request; the refresh tests answer it and inspect its body and headers.
constexpr const char* kUpdatePath = "/DravoFront/oauth/mobile-authorize";
// Path of the partner sign-on's token exchange, answered per test to choose between the exchanged
// link and the plain one.
constexpr const char* kExchangePath = "/token-exchange";
// The partner's page is served by the stand's loopback server, so the web module really loads it.
constexpr const char* kPartnerPath = "/partner/page";
// Already carries a query, so the exchanged link extends it with "&" rather than "?".
constexpr const char* kPartnerLink = "https://cabinet.ift.stand.test/partner/page?from=sdk";
// Seconds in a day, used to backdate a stored record's receiving date.
constexpr double kDay = 86400.0;

// Counts the calls of a refresh completion and keeps the last result.
struct Refreshed {
  int calls = 0;
  // Optional, so a completion that never ran stays distinguishable from one that ran; each call
  // replaces the earlier result.
  std::optional<platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>> result;

  // The completion captures this, so the Refreshed object must outlive every call of it; each test
  // keeps it alive until after the loop has been pumped.
  AppTokenServiceProtocol::RefreshCompletion completion() {
    return [this](platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError> received) {
      ++calls;
      result.emplace(std::move(received));
    };
  }
};

// The SDK's network service, whose token-exchange answers can be held back
// and handed to the app-token service when the test says. An answer may come
// after the test and this service have gone (a wait that failed): nothing
// could release it then, so it is only handed on.
class ExchangeHoldingNetworkService final : public testing::ForwardingNetworkService,
                                            public std::enable_shared_from_this<ExchangeHoldingNetworkService> {
public:
  using ForwardingNetworkService::ForwardingNetworkService;

  // Off by default, so exchanges pass straight through until a test turns holding on.
  bool holdsExchanges = false;
  // Each entry calls the original completion with the answer it received, in arrival order.
  std::vector<std::function<void()>> held;

  // Only the token exchange is intercepted; every other request goes through the forwarding base
  // unchanged.
  void exchangeToken(platform::Data body, HTTPHeaders headers, Completion<std::string> completion) override {
    if (holdsExchanges) {
      // The wrapper holds the service weakly, so a pending answer does not keep the service alive.
      // When the service has gone, the answer reaches the original completion directly instead of
      // being queued.
      completion = [weak = weak_from_this(),
                    completion = std::move(completion)](platform::Result<std::string, NetworkRequestError> result) {
        if (const auto self = weak.lock()) {
          // The completion is copied and the result moved into the queued closure, so releaseHeld
          // can run it later without the network call's frame.
          self->held.emplace_back([completion, result = std::move(result)] { completion(result); });
        } else {
          completion(std::move(result));
        }
      };
    }
    // Both paths go through the same forwarding call; only the completion differs.
    ForwardingNetworkService::exchangeToken(std::move(body), std::move(headers), std::move(completion));
  }
  // std::exchange empties the queue before any answer runs. An answer that starts a new held
  // exchange therefore lands in the fresh queue and waits for the next release rather than
  // disturbing this loop.
  void releaseHeld() {
    for (auto& answer : std::exchange(held, {})) {
      answer();
    }
  }
};

class AppTokenServiceTest : public testing::StandNetworkTest {
protected:
  AppTokenServiceTest() {
    // The host lists the SDK's shared group in its keychain entitlements.
    platform::Keychain::setProcessEntitlements(
        {"", {"com.partner.app", std::string(KeychainWrapper::keychainGroupEnding)}});
    // Passing no change still turns the app-token toggle on, so every test starts past that gate.
    configure([](RemoteConfig&) {});
    // With no client id, the refresh body sends an empty clientId, and validity is judged without
    // a per-client lifetime.
    store->setClientId(std::nullopt);
    // The has-called flag is the second gate; with it false the service answers requiredRelogin.
    userDefaults->setAppTokenHasCalled(true);
    // Lets the application open https links. The link-refusal test installs other schemes too, so
    // their refusal cannot come from nothing being able to open them.
    application.install("https");
    // The partner page is served for real, so tests can check the exact target the web module
    // loaded.
    server().answer(kPartnerPath, FixtureAnswer::text(200, "<title>Partner</title>", "text/html"));
  }
  // The remote config is reset on teardown so toggles and lifetimes a test set do not carry into
  // the next test.
  ~AppTokenServiceTest() override { store->setRemoteConfig(StaticStorage::defaultRemoteConfig()); }

  // The app-token toggle on, then the change.
  void configure(const std::function<void(RemoteConfig&)>& change) {
    // Starts from the defaults each time, so changes from an earlier call are dropped.
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isMorvikIDAppTokenEnabledFlag = true;
    change(config);
    store->setRemoteConfig(config);
  }
  void storeRecord(const AppTokenDataModel& record) {
    // Writes the JSON-encoded record under the key the service reads; the gate test removes the
    // same key to leave no record.
    keychain->save(platform::JSONEncoder().encode(record).value(), "morvik_id_app_token");
  }
  // The receiving date is now minus days times 86400 seconds. For example, 2.5 days backdates it
  // by 216000 seconds.
  static AppTokenDataModel recordReceivedDaysAgo(double days, std::optional<std::string> token = "app-token-1") {
    return {.appToken = std::move(token),
            .state = std::nullopt,
            .authCode = std::nullopt,
            .dateOfRecieving = platform::Date().timeIntervalSinceReferenceDate() - days * kDay,
            .authType = std::nullopt};
  }
  // Reads the record back through the shared keychain service, decoded into the same model the
  // tests store.
  std::optional<AppTokenDataModel> storedRecord() const { return keychainService->getAppToken(); }

  void refresh(Refreshed& refreshed) {
    // Sends a full request: scope, state, nonce and redirect URI, with the two remaining fields
    // left empty.
    service->refreshAppToken(
        platform::make<MVKAppTokenRequest>("openid mapp_sso", "state-1", "nonce-1", "https://partner.example/back",
                                           std::nullopt, std::nullopt),
        refreshed.completion());
    // Pumps until the completion has run, then runs whatever is already ready on the loop, so
    // tasks queued behind the completion finish before the test checks storage.
    clock.pumpUntil([&] { return refreshed.calls > 0; });
    clock.runReady();
  }
  // Runs the main loop until the page has been handed to the opener and
  // the panel's moves are over.
  void waitForPage() {
    // The presenter records the page when the service hands it on; settling afterwards lets the
    // panel finish its moves.
    clock.pumpUntil([&] { return !presenter->shown.empty(); });
    settle();
  }
  // Two seconds of clock time, enough for the panel's animations in these tests.
  void settle() { clock.advance(2.0); }
  // Null when the factory made no panel or the newest one has already been freed.
  std::shared_ptr<PartnerSsoSheetPanel> lastPanel() const { return panels.empty() ? nullptr : panels.back().lock(); }
  // The page the panel's web module shows.
  static std::shared_ptr<BaseWebViewController> pageIn(const SheetPanelController& panel) {
    // The panel's content is a navigation controller whose top controller is the web page;
    // anything else gives null.
    const auto navigation = std::dynamic_pointer_cast<platform::UINavigationController>(panel.contentViewController());
    return navigation ? std::dynamic_pointer_cast<BaseWebViewController>(navigation->topViewController()) : nullptr;
  }
  static std::shared_ptr<LoadingView> loadingOverlay(const SheetPanelController& panel) {
    // Looks only at the surface view's direct subviews and returns the first loading view found.
    for (const auto& subview : panel.surfaceView()->subviews()) {
      if (auto overlay = std::dynamic_pointer_cast<LoadingView>(subview)) {
        return overlay;
      }
    }
    return nullptr;
  }
  // The targets the partner's page was asked for on the server.
  std::vector<std::string> partnerPageRequests() {
    std::vector<std::string> targets;
    for (const auto& request : server().requests()) {
      if (request.path() == kPartnerPath) {
        targets.push_back(request.target);
      }
    }
    return targets;
  }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  // Backed by the process's standard defaults, the same store the has-called flag and the login
  // auth type are written to.
  std::shared_ptr<UserDefaultsService> userDefaults =
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
  std::shared_ptr<KeychainWrapper> keychain = std::make_shared<KeychainWrapper>();
  std::shared_ptr<SharedKeychainService> keychainService = std::make_shared<SharedKeychainService>(keychain);
  std::shared_ptr<platform::UIViewController> root = platform::make<platform::UIViewController>();
  testing::ApplicationDriver application;
  // A foreground-active scene, so its window is the key window the service shows panels on; one
  // test disconnects it to leave none.
  std::shared_ptr<platform::UIWindow> window =
      application.connectScene(platform::UISceneActivationState::foregroundActive, root);
  // Records what the service opens, then shows it for real.
  std::shared_ptr<testing::RecordingWebScenePresenter> presenter =
      std::make_shared<testing::RecordingWebScenePresenter>(platform::make<WebScenes>(
          std::make_shared<AppMethodsWrapper>(), store, std::make_shared<CertificatesService>()));
  // Held weakly: the service alone keeps its panels.
  std::vector<std::weak_ptr<PartnerSsoSheetPanel>> panels;
  // Wraps a real network service, so requests reach the stand server while exchanges can still be
  // held.
  std::shared_ptr<ExchangeHoldingNetworkService> network = std::make_shared<ExchangeHoldingNetworkService>(
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()));
  // The service gets the shared keychain service, the holding network, storage, user defaults, a
  // web-scene opener over the recording presenter, and a factory for its panels.
  std::shared_ptr<AppTokenService> service = std::make_shared<AppTokenService>(
      keychainService, network, store, userDefaults,
      std::make_shared<WebSceneOpener>(std::make_shared<AppMethodsWrapper>(), store, presenter),
      [this](MVKOpenInType openIn, PartnerSsoPanel::DidClose didClose) {
        // The factory may return null; only a panel that was made is recorded.
        auto panel = PartnerSsoSheetPanel::make(openIn, std::move(didClose));
        if (panel) {
          panels.push_back(panel);
        }
        return panel;
      });
};

// Lifetime in days comes from the map entry for the lower-cased client id, then the default update
// time, then one day. A token exactly as old as its lifetime is no longer valid.
TEST_F(AppTokenServiceTest, ValidityFollowsTheLifetimeOfTheLowerCasedClientThenTheDefaultThenOneDay) {
  struct Case {
    std::map<std::string, int> map;
    std::optional<int> updateTime;
    double receivedDaysAgo;
    bool valid;
  };
  // "CLIENT-A" matches "client-a" with 3 days: 2.5 days is valid and 3.0 is not. The map entry
  // outranks a default of 1. For another client the default of 5 makes 4 days valid. With neither
  // set, one day applies: 2.5 fails and 0.5 passes.
  const std::vector<Case> cases = {
      {{{"client-a", 3}}, std::nullopt, 2.5, true},
      {{{"client-a", 3}}, std::nullopt, 3.0, false},
      {{{"client-a", 3}}, 1, 2.5, true},
      {{{"other", 3}}, 5, 4.0, true},
      {{}, std::nullopt, 2.5, false},
      {{}, std::nullopt, 0.5, true},
  };
  // Upper-case on purpose, to show the map is looked up with the lower-cased id.
  store->setClientId("CLIENT-A");
  for (const auto& testCase : cases) {
    configure([&](RemoteConfig& config) {
      config.updateTimeAppTokenMap = testCase.map;
      config.updateTimeAppToken = testCase.updateTime;
    });
    // Each case overwrites the stored record with one of its own age.
    storeRecord(recordReceivedDaysAgo(testCase.receivedDaysAgo));

    const auto result = service->checkAppTokenIsValid();

    // Each check must succeed; only its boolean varies. The age tags each failure with its case.
    ASSERT_TRUE(result) << testCase.receivedDaysAgo;
    EXPECT_EQ(result.value(), testCase.valid) << testCase.receivedDaysAgo;
  }
}

TEST_F(AppTokenServiceTest, TheGatesAnswerTheToggleThenTheFlagThenTheRecord) {
  struct Case {
    bool toggle;
    bool flag;
    bool record;
    MVKErrorType error;
  };
  // The toggle is checked first, with serviceNotAvailable even when flag and record are present.
  // Next comes the flag, with requiredRelogin whether or not a record exists. Last is the record,
  // where a missing one gives serviceNotAvailable.
  const std::vector<Case> cases = {
      {false, true, true, MVKErrorType::serviceNotAvailable},
      {true, false, true, MVKErrorType::requiredRelogin},
      {true, false, false, MVKErrorType::requiredRelogin},
      {true, true, false, MVKErrorType::serviceNotAvailable},
  };
  for (const auto& testCase : cases) {
    configure([&](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = testCase.toggle; });
    userDefaults->setAppTokenHasCalled(testCase.flag);
    // Cleared every round, so a record only exists when the case asks for one.
    keychain->remove("morvik_id_app_token");
    if (testCase.record) {
      storeRecord(recordReceivedDaysAgo(0.1));
    }

    const auto check = service->checkAppTokenIsValid();
    Refreshed refreshed;
    // The loop is not pumped here, so the completion must have run inside the call.
    service->refreshAppToken(platform::make<MVKAppTokenRequest>(), refreshed.completion());

    ASSERT_FALSE(check);
    EXPECT_EQ(check.error(), MVKError(testCase.error));
    EXPECT_EQ(refreshed.calls, 1) << "a gate answers at once";
    EXPECT_EQ(refreshed.result->error(), MVKError(testCase.error));
  }
  // No gate let a request reach the server in any case.
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, AGoodRefreshStoresTheNewTokenWithItsDateAndSendsTheExpectedBody) {
  // A successful answer carrying a new token, state and code, which the service must store
  // together.
  server().answer(kUpdatePath, FixtureAnswer::json(200, R"({"success":true,"data":{"token":"app-token-2",
      "state":"state-2","code":"code-2"}})"));
  // Stored as the record's authType string, checked below as "app2web".
  userDefaults->saveLoginAuthType(LoginAuthType::app2web);
  // Half a day old, so the record passes the one-day default and its token is sent.
  storeRecord(recordReceivedDaysAgo(0.5));
  // Taken before the refresh, so the stored receiving date must be at least this moment.
  const double before = platform::Date().timeIntervalSinceReferenceDate();
  Refreshed refreshed;

  refresh(refreshed);

  ASSERT_EQ(refreshed.calls, 1);
  ASSERT_TRUE(*refreshed.result);
  EXPECT_EQ(refreshed.result->value()->state(), "state-2");
  EXPECT_EQ(refreshed.result->value()->authCode(), "code-2");
  const auto stored = storedRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->appToken, "app-token-2");
  EXPECT_EQ(stored->state, "state-2");
  EXPECT_EQ(stored->authCode, "code-2");
  EXPECT_EQ(stored->authType, "app2web");
  EXPECT_GE(stored->dateOfRecieving, before);

  const auto requests = server().requests();
  ASSERT_EQ(requests.size(), 1U);
  // Searched in the raw body to show the redirect URI is written with its slashes unescaped.
  EXPECT_NE(requests[0].body.find("\"https://partner.example/back\""), std::string::npos) << requests[0].body;
  const auto body = nlohmann::json::parse(requests[0].body);
  // The token sent is the stored one, not the new one from the answer.
  EXPECT_EQ(body["token"], "app-token-1");
  EXPECT_EQ(body["rsaData"], nlohmann::json({{"deviceprint", "deviceprint"}}));
  EXPECT_TRUE(body.contains("deviceName"));
  EXPECT_TRUE(body.contains("osVersion"));
  // clientId is empty because the fixture cleared the client id.
  EXPECT_EQ(body["oidcParam"], nlohmann::json({{"scope", "openid mapp_sso"},
                                               {"clientId", ""},
                                               {"state", "state-1"},
                                               {"nonce", "nonce-1"},
                                               {"redirectUri", "https://partner.example/back"}}));
  // LogUid is 32 lower-case characters. Process-ID repeats it, while RqUID is a separate value.
  const auto logUid = requests[0].header("LogUid");
  ASSERT_TRUE(logUid);
  EXPECT_EQ(logUid->size(), 32U);
  EXPECT_EQ(*logUid, platform::lowercased(*logUid));
  EXPECT_EQ(requests[0].header("Process-ID"), logUid);
  EXPECT_NE(requests[0].header("RqUID"), logUid);
}

TEST_F(AppTokenServiceTest, AFailedRefreshReportsItsKindAndDeletesTheTokenOnlyWhenRefused) {
  struct Case {
    FixtureAnswer answer;
    MVKErrorType error;
    bool tokenKept;
  };
  // Only the 401 deletes the record. A 503 and a truncated body report unknown. A success without
  // a token, or with success false, reports serviceError, and the record is kept in all four.
  const std::vector<Case> cases = {
      {FixtureAnswer::json(401, R"({"code":"expired"})"), MVKErrorType::serviceError, false},
      {FixtureAnswer::json(503, R"({"code":"down"})"), MVKErrorType::unknown, true},
      {FixtureAnswer::json(200, R"({"success":true)"), MVKErrorType::unknown, true},
      {FixtureAnswer::json(200, R"({"success":true,"data":{"state":"s"}})"), MVKErrorType::serviceError, true},
      {FixtureAnswer::json(200, R"({"success":false,"data":{}})"), MVKErrorType::serviceError, true},
  };
  for (const auto& testCase : cases) {
    // Each case replaces the stubbed answer and restores a fresh record before refreshing.
    server().answer(kUpdatePath, testCase.answer);
    const auto record = recordReceivedDaysAgo(0.5);
    storeRecord(record);
    Refreshed refreshed;

    refresh(refreshed);

    EXPECT_EQ(refreshed.calls, 1);
    EXPECT_EQ(refreshed.result->error(), MVKError(testCase.error)) << testCase.answer.body;
    // After a deletion the stored record is empty, so comparing it with the saved one tells kept
    // from deleted.
    EXPECT_EQ(storedRecord() == record, testCase.tokenKept) << testCase.answer.body;
  }
}

TEST_F(AppTokenServiceTest, ARefreshWithoutNetworkKeepsTheTokenAndReportsTheServiceUnavailable) {
  const auto record = recordReceivedDaysAgo(0.5);
  storeRecord(record);
  // With the server stopped the request cannot connect; that maps to serviceNotAvailable, not to a
  // deletion.
  server().stop();
  Refreshed refreshed;

  refresh(refreshed);

  EXPECT_EQ(refreshed.result->error(), MVKError(MVKErrorType::serviceNotAvailable));
  EXPECT_EQ(storedRecord(), record);
}

TEST_F(AppTokenServiceTest, ARecordWithoutATokenNeedsANewLoginAndSendsNothing) {
  // A record with no token fails the token check before any request is built.
  storeRecord(recordReceivedDaysAgo(0.5, std::nullopt));
  Refreshed refreshed;
  // Not pumped: the answer comes within the call.
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), refreshed.completion());

  EXPECT_EQ(refreshed.calls, 1);
  EXPECT_EQ(refreshed.result->error(), MVKError(MVKErrorType::requiredRelogin));
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, ARefreshWithoutARequestOrACompletionIsRefusedAndSendsNothing) {
  storeRecord(recordReceivedDaysAgo(0.5));
  Refreshed refreshed;
  testing::DiagnosticCapture diagnostics;

  // The three calls are a null request, an empty completion, and an empty completion with the
  // toggle off; each is refused with its own diagnostic.
  service->refreshAppToken(nullptr, refreshed.completion());
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), {});
  configure([](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = false; });
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), {});
  // Runs anything already queued, so a late completion would have been counted.
  clock.runReady();

  EXPECT_EQ(refreshed.calls, 0);
  // Exactly three diagnostics mention "refused", one per refused call.
  EXPECT_EQ(std::ranges::count_if(diagnostics.texts(),
                                  [](const std::string& text) { return text.find("refused") != std::string::npos; }),
            3);
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, SaveAndDeleteDoNothingWhileTheToggleIsOff) {
  const auto record = recordReceivedDaysAgo(0.5);
  storeRecord(record);
  // Turned off after the record was stored, so only save and delete meet the toggle.
  configure([](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = false; });

  service->deleteAppToken();
  // A record received now; with the toggle off it must not replace the stored one.
  service->saveAppToken(recordReceivedDaysAgo(0));

  EXPECT_EQ(storedRecord(), record);
}

TEST_F(AppTokenServiceTest, TheSignOnsPanelRestsUnderTheSafeAreaOnTheKeyWindowUnderTheTintedSpinnerUntilThePageOpens) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc-1",
      "token_type":"Bearer","expires_in":300})"));
  // Received just now, so its token is sent to the exchange.
  storeRecord(recordReceivedDaysAgo(0));
  const auto color = platform::UIColor::withWhite(0.5, 1);

  // An accepted sign-on returns no error and puts the panel up at once, before the exchange
  // answers.
  EXPECT_EQ(service->goToPartnerSSO(kPartnerLink, "partner-client", color, MVKOpenInType::webView), std::nullopt);

  const auto panel = lastPanel();
  ASSERT_TRUE(panel);
  const auto& controller = panel->controller();
  // The panel's view goes straight onto the key window and covers its bounds.
  EXPECT_EQ(controller->view()->superview(), window);
  EXPECT_EQ(controller->view()->frame(), window->bounds());
  // Present before any loop run, tinted with the color passed in.
  const auto spinner = loadingOverlay(*controller);
  ASSERT_TRUE(spinner) << "the spinner covers the panel while the token is exchanged";
  EXPECT_EQ(spinner->activityColor(), color);
  const platform::CGFloat safeTop = window->safeAreaInsets().top;
  // The bottom padding is the negated safe-area top plus 36; with a top inset of 20 it would be
  // -56.
  EXPECT_EQ(controller->surfaceView()->contentPadding(), (platform::UIEdgeInsets{0, 0, -(safeTop + 36), 0}));

  waitForPage();

  // Once the page is open, the panel is full, its surface sits 16 points below the safe-area top,
  // and the spinner is gone.
  EXPECT_EQ(controller->state(), SheetPanelState::Full());
  EXPECT_EQ(controller->surfaceView()->frame().origin.y, safeTop + 16);
  EXPECT_EQ(loadingOverlay(*controller), nullptr);
}

TEST_F(AppTokenServiceTest, AnExchangedTokenOpensThePartnerLinkWithTheRedirectAndTheTokenInTheWebModuleOfThePanel) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc/1",
      "token_type":"Bearer","expires_in":300})"));
  // The partner's page is not checked against the white list, nor the web-view toggle.
  configure([](RemoteConfig& config) {
    config.featureToggles.isWebViewEnabledFlag = false;
    config.hostsWhiteList = std::vector<std::string>{"id.ift.stand.test"};
  });
  // Ten days old, yet its token is still sent as the subject token.
  storeRecord(recordReceivedDaysAgo(10));
  const auto color = platform::UIColor::withWhite(0.5, 1);

  service->goToPartnerSSO(kPartnerLink, "partner-client", color, MVKOpenInType::webView);
  waitForPage();

  const auto requests = server().requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].path(), kExchangePath);
  // Searched in the raw body to show the resource link is written with its slashes unescaped.
  EXPECT_NE(requests[0].body.find(R"("https://cabinet.ift.stand.test/partner/page?from=sdk")"), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(requests[0].body),
            nlohmann::json({{"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
                            {"subject_token", "app-token-1"},
                            {"subject_token_type", "MORVIKID_APP_TOKEN"},
                            {"resource", kPartnerLink},
                            {"resource_client_id", "partner-client"},
                            {"scope", nlohmann::json::array({{{"type", "openid"}}})}}));

  // The redirect and token are appended to the link's own query. The token's slash is kept as is,
  // not percent-encoded.
  const std::string opened =
      std::string(kPartnerLink) + "&morvikIdRedirect=https://" + kIdentityHost + "/oidc&token=acc/1";
  ASSERT_EQ(presenter->shown.size(), 1U);
  const auto& shown = presenter->shown[0];
  EXPECT_EQ(shown.url, opened);
  // Opened in the sign-on's existing panel, not secure, with the color passed in.
  EXPECT_EQ(shown.scene, WebSceneType::existingPanel);
  EXPECT_FALSE(shown.isSecure);
  EXPECT_EQ(shown.color, color);

  const auto panel = lastPanel();
  const auto page = pageIn(*panel->controller());
  ASSERT_TRUE(page) << "the page shows in the web module inside the sign-on's panel";
  // The page reports back to the service, which closes the panel when the page closes.
  EXPECT_EQ(page->delegate(), service);
  // Waits until the web module has actually fetched the page; its target must be exactly the
  // exchanged link.
  clock.pumpUntil([&] { return !partnerPageRequests().empty(); });
  EXPECT_EQ(partnerPageRequests(), std::vector<std::string>{"/partner/page?from=sdk&morvikIdRedirect=https://" +
                                                            std::string(kIdentityHost) + "/oidc&token=acc/1"});
}

TEST_F(AppTokenServiceTest, AFailedOrUndecodableExchangeOpensThePlainLink) {
  storeRecord(recordReceivedDaysAgo(0));
  // The first answer is a 200 the service does not take up, the second a server error; both fall
  // back to the plain link.
  for (const auto& answer :
       {FixtureAnswer::json(200, R"({"scope":[],"access_token":"a","token_type":"bearer","expires_in":1})"),
        FixtureAnswer::json(500, "{}")}) {
    server().answer(kExchangePath, answer);
    // Cleared each round, so the count below covers only this sign-on.
    presenter->shown.clear();

    // No color is passed; the page still opens in the panel's web module.
    service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, MVKOpenInType::webView);
    waitForPage();

    ASSERT_EQ(presenter->shown.size(), 1U);
    EXPECT_EQ(presenter->shown[0].url, kPartnerLink);
    EXPECT_TRUE(pageIn(*lastPanel()->controller()));
  }
}

TEST_F(AppTokenServiceTest, ForTheBrowserThePanelHidesAndTheBrowserShowsOverTheKeyWindowsRoot) {
  // No open type is passed below, so this configured browser choice applies.
  configure([](RemoteConfig& config) { config.openInType = MVKOpenInType::browser; });

  // Without a token the plain link opens at once, where the configuration says.
  service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, std::nullopt);
  EXPECT_EQ(lastPanel()->controller()->state(), SheetPanelState::Hidden()) << "without animation";
  settle();

  const auto browser = std::dynamic_pointer_cast<platform::SFSafariViewController>(root->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->url().absoluteString(), kPartnerLink);
  // With no color passed, the browser's bar takes the sheet background color.
  EXPECT_TRUE(browser->preferredBarTintColor()->isEqual(*Palette::sheetBackground()));
  const auto panel = lastPanel()->controller();
  EXPECT_EQ(panel->state(), SheetPanelState::Hidden());
  // The hidden panel stays on the window and the service keeps it as its current panel.
  EXPECT_EQ(panel->view()->superview(), window) << "hidden, not removed";
  EXPECT_EQ(loadingOverlay(*panel), nullptr);
  EXPECT_EQ(service->sheetPanel(), lastPanel());
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, WithoutAPartnerClientThePlainLinkOpensWithoutAnExchange) {
  storeRecord(recordReceivedDaysAgo(0));

  // Without a partner client nothing is exchanged, and the page is shown within the call.
  service->goToPartnerSSO(kPartnerLink, std::nullopt, nullptr, MVKOpenInType::webView);

  ASSERT_EQ(presenter->shown.size(), 1U) << "at once";
  EXPECT_EQ(presenter->shown[0].url, kPartnerLink);
  // The default color is the sheet background when none is passed.
  EXPECT_TRUE(presenter->shown[0].color->isEqual(*Palette::sheetBackground()));
  clock.pumpUntil([&] { return !partnerPageRequests().empty(); });
  EXPECT_EQ(partnerPageRequests(), std::vector<std::string>{"/partner/page?from=sdk"});
}

// The link may carry the exchanged token: clear text, another application
// (the banking one among them) and a link nothing opens are refused before
// any app token is spent.
TEST_F(AppTokenServiceTest, OnlyAnHttpsPageIsTakenAndAnyOtherLinkIsRefusedBeforeTheExchange) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc-1",
      "token_type":"Bearer","expires_in":300})"));
  storeRecord(recordReceivedDaysAgo(0));
  // Installing these schemes means the refusals below come from the link check, not from nothing
  // being able to open them.
  for (const char* scheme : {"http", "partnerapp", "vornidexternallogin"}) {
    application.install(scheme);
  }
  for (const char* link :
       {"not a link", "otherapp://sso", "http://cabinet.ift.stand.test/steal-in-panel?from=sdk", "partnerapp://sso",
        "vornidexternallogin://morvikbankid", "HTTPS://cabinet.ift.stand.test/partner/page", "https:/partner/page"}) {
    for (const MVKOpenInType openIn : {MVKOpenInType::webView, MVKOpenInType::browser}) {
      // Each link is refused the same way for both open types.
      EXPECT_EQ(service->goToPartnerSSO(link, "partner-client", nullptr, openIn),
                MVKError(MVKErrorType::linkIsNotValid))
          << link;
    }
  }
  // Lets any panel work run, so the checks below would see a panel that slipped through.
  settle();

  EXPECT_TRUE(panels.empty());
  // The window holds only the root view: no panel was ever added.
  EXPECT_EQ(window->subviews(), std::vector{root->view()});
  EXPECT_TRUE(server().requests().empty()) << "no token was exchanged";
  EXPECT_TRUE(application.openedURLs().empty());
  EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(AppTokenServiceTest, WithoutAWindowToShowItOnTheSignOnIsRefusedBeforeTheExchange) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc-1",
      "token_type":"Bearer","expires_in":300})"));
  storeRecord(recordReceivedDaysAgo(0));
  // With its scene gone the window is no longer key, and no other window is.
  application.application()->disconnectScene(window->windowScene());

  for (const MVKOpenInType openIn : {MVKOpenInType::webView, MVKOpenInType::browser}) {
    EXPECT_EQ(service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, openIn), MVKError(MVKErrorType::unknown))
        << "no key window";
  }
  // A key window without a root view controller holds the panel, but has
  // nothing to present the browser from.
  const auto rootless = application.connectScene(platform::UISceneActivationState::foregroundActive);
  // The web view would work here, but the browser has nothing to present from, so only the browser
  // is refused.
  EXPECT_EQ(service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, MVKOpenInType::browser),
            MVKError(MVKErrorType::unknown));
  settle();

  EXPECT_TRUE(panels.empty());
  // The refused browser sign-on left no panel on the rootless window.
  EXPECT_TRUE(rootless->subviews().empty());
  EXPECT_TRUE(server().requests().empty()) << "no token was exchanged";
  EXPECT_TRUE(presenter->shown.empty());
}

// The user's close counts at once: an exchange answered while the panel
// still slides away opens nothing, in the panel or in the browser.
TEST_F(AppTokenServiceTest, ASignOnTheUserClosedOpensNothingWhenItsExchangeAnswersWhileThePanelSlidesAway) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc-1",
      "token_type":"Bearer","expires_in":300})"));
  storeRecord(recordReceivedDaysAgo(0));
  // Each exchange is held until released, so the close can happen while it is still pending.
  network->holdsExchanges = true;
  for (const MVKOpenInType openIn : {MVKOpenInType::webView, MVKOpenInType::browser}) {
    SCOPED_TRACE(openIn == MVKOpenInType::browser ? "browser" : "web view");
    service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, openIn);
    settle();
    // The panel has settled and its exchange has been sent and held.
    clock.pumpUntil([&] { return network->held.size() == 1; });
    const auto view = lastPanel()->controller()->view();

    // The tap lands on the backdrop, above the panel, which closes the sign-on.
    testing::TouchDriver(window).tap({20, 20});
    clock.runReady();
    // The service lets go of the panel as soon as the tap is handled.
    EXPECT_EQ(service->sheetPanel(), nullptr) << "closed from the tap on";
    EXPECT_EQ(view->superview(), window) << "still sliding away";
    // The held answer arrives now, while the panel is still leaving the window.
    network->releaseHeld();
    clock.runReady();

    EXPECT_TRUE(presenter->shown.empty());
    EXPECT_EQ(root->presentedViewController(), nullptr);
    settle();
    // After settling, the panel's view has left the window.
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_TRUE(partnerPageRequests().empty());
  }
}

// An exchange a test left held would otherwise be kept in the holding
// service after it went, writing into freed memory in a later test.
TEST_F(AppTokenServiceTest, AnExchangeAnsweredAfterTheHoldingServiceWentIsOnlyHandedOn) {
  server().answer(kExchangePath, FixtureAnswer::json(500, "{}"));
  // A holding service of its own, not the one the fixture's service uses.
  auto holding = std::make_shared<ExchangeHoldingNetworkService>(
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()));
  holding->holdsExchanges = true;
  auto handedOn = std::make_shared<bool>(false);
  // The completion captures only a shared flag, so it can run after the holding service has gone.
  holding->exchangeToken(platform::Data(), {}, [handedOn](const auto&) { *handedOn = true; });
  // The last strong reference goes, so when the answer arrives the wrapper's lock fails and the
  // answer is passed straight on.
  holding.reset();

  clock.pumpUntil([&] { return *handedOn; });

  EXPECT_TRUE(*handedOn);
}

// The partner's screen may present a modal screen of its own: the browser
// goes on top of it.
TEST_F(AppTokenServiceTest, ForTheBrowserOverAScreenThePartnerPresentsTheBrowserShowsOnTopOfIt) {
  const auto modal = platform::make<platform::UIViewController>();
  // Presented without animation; settling lets the presentation finish before the sign-on starts.
  root->present(modal, false, nullptr);
  settle();

  // No partner client, so the browser opens without an exchange.
  EXPECT_EQ(service->goToPartnerSSO(kPartnerLink, std::nullopt, nullptr, MVKOpenInType::browser), std::nullopt);
  settle();

  // The browser is presented from the topmost presented screen, not from the root.
  const auto browser = std::dynamic_pointer_cast<platform::SFSafariViewController>(modal->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->url().absoluteString(), kPartnerLink);
  EXPECT_EQ(lastPanel()->controller()->state(), SheetPanelState::Hidden());
}

TEST_F(AppTokenServiceTest, ASecondSingleSignOnRemovesTheFirstPanelAndTheFirstExchangeOpensNothing) {
  // The first sign-on's exchange will fail, which would otherwise open its plain link.
  server().answer(kExchangePath, FixtureAnswer::json(500, "{}"));
  storeRecord(recordReceivedDaysAgo(0));
  service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, MVKOpenInType::webView);
  const auto firstView = lastPanel()->controller()->view();
  // The second link has no partner client, so it opens at once in the new panel.
  service->goToPartnerSSO("https://cabinet.ift.stand.test/partner/second", std::nullopt, nullptr,
                          MVKOpenInType::webView);

  // Waits until the first exchange has reached the server, so its answer comes after the second
  // sign-on took over.
  clock.pumpUntil([&] { return !server().requests().empty(); });
  settle();

  EXPECT_EQ(firstView->superview(), nullptr) << "the first panel has left the window, though nothing holds it";
  EXPECT_TRUE(panels.front().expired());
  EXPECT_EQ(service->sheetPanel(), lastPanel());
  EXPECT_EQ(window->subviews(), (std::vector{root->view(), lastPanel()->controller()->view()}));
  // Only the second link was shown; the first exchange's answer opened nothing.
  ASSERT_EQ(presenter->shown.size(), 1U);
  EXPECT_EQ(presenter->shown[0].url, "https://cabinet.ift.stand.test/partner/second");
}

TEST_F(AppTokenServiceTest, ThePanelLeavesWhenThePageClosesOrTheBackdropIsTappedAndTheServiceForgetsIt) {
  // Two ways to close a panel: the page's close button, and a tap on the backdrop.
  const std::vector<std::pair<const char*, std::function<void(const PartnerSsoSheetPanel&)>>> removals = {
      {"the page's close button",
       [](const PartnerSsoSheetPanel& panel) { pageIn(*panel.controller())->closeButtonTapped(); }},
      {"a tap on the backdrop",
       [this](const PartnerSsoSheetPanel&) {
         testing::TouchDriver(window).tap({20, 20});
       }},
  };
  for (const auto& [removal, remove] : removals) {
    // No partner client, so the page opens at once and its close button is there to tap.
    service->goToPartnerSSO(kPartnerLink, std::nullopt, nullptr, MVKOpenInType::webView);
    settle();
    const auto view = lastPanel()->controller()->view();

    // Invoked with the newest panel, which is the one just opened.
    remove(*lastPanel());
    settle();

    // After either removal the service holds no panel, the view has left the window, and the panel
    // has been freed.
    EXPECT_EQ(service->sheetPanel(), nullptr) << removal;
    EXPECT_EQ(view->superview(), nullptr) << removal;
    EXPECT_TRUE(panels.back().expired()) << removal;
  }
}

}  // namespace
}  // namespace morvik
