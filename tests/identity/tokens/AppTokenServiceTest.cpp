#include "identity/tokens/AppTokenService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/keychain/KeychainWrapper.h"
#include "platform/security/keychain/Keychain.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/swift/String.h"
#include "platform/uikit/UIApplication.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/RecordingWebScenePresenter.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;

constexpr const char* kUpdatePath = "/DravoFront/oauth/mobile-authorize";
constexpr const char* kExchangePath = "/token-exchange";
constexpr const char* kPartnerLink = "https://partner.example/page?from=sdk";
constexpr double kDay = 86400.0;

// A panel that records what the service asks of it.
class RecordingPanel final : public PartnerSsoPanel {
public:
  explicit RecordingPanel(DidRemove didRemove) : didRemove_(std::move(didRemove)) {}

  std::shared_ptr<platform::UIViewController> viewController() const override { return controller; }
  void showLoading(const std::shared_ptr<platform::UIColor>&) override { calls.emplace_back("showLoading"); }
  void hideLoading() override { calls.emplace_back("hideLoading"); }
  void show() override { calls.emplace_back("show"); }
  void moveToHidden() override { calls.emplace_back("moveToHidden"); }
  void remove() override {
    calls.emplace_back("remove");
    didRemove_(*this);
  }

  std::shared_ptr<platform::UIViewController> controller = platform::make<platform::UIViewController>();
  std::vector<std::string> calls;

private:
  DidRemove didRemove_;
};

// Counts the calls of a refresh completion and keeps the last result.
struct Refreshed {
  int calls = 0;
  std::optional<platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>> result;

  AppTokenServiceProtocol::RefreshCompletion completion() {
    return [this](platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError> received) {
      ++calls;
      result.emplace(std::move(received));
    };
  }
};

class AppTokenServiceTest : public testing::StandNetworkTest {
protected:
  AppTokenServiceTest() {
    // The host lists the SDK's shared group in its keychain entitlements.
    platform::Keychain::setProcessEntitlements(
        {"", {"com.partner.app", std::string(KeychainWrapper::keychainGroupEnding)}});
    configure([](RemoteConfig&) {});
    store->setClientId(std::nullopt);
    userDefaults->setAppTokenHasCalled(true);
    platform::UIApplication::shared()->installApplication("https", [](const platform::URL&) { return true; });
  }
  ~AppTokenServiceTest() override {
    platform::UIApplication::shared()->uninstallAllApplications();
    store->setRemoteConfig(StaticStorage::defaultRemoteConfig());
  }

  // The app-token toggle on, then the change.
  void configure(const std::function<void(RemoteConfig&)>& change) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isMorvikIDAppTokenEnabledFlag = true;
    change(config);
    store->setRemoteConfig(config);
  }
  void storeRecord(const AppTokenDataModel& record) {
    keychain->save(platform::JSONEncoder().encode(record).value(), "morvik_id_app_token");
  }
  static AppTokenDataModel recordReceivedDaysAgo(double days, std::optional<std::string> token = "app-token-1") {
    return {.appToken = std::move(token),
            .state = std::nullopt,
            .authCode = std::nullopt,
            .dateOfRecieving = platform::Date().timeIntervalSinceReferenceDate() - days * kDay,
            .authType = std::nullopt};
  }
  std::optional<AppTokenDataModel> storedRecord() const { return keychainService->getAppToken(); }

  void refresh(Refreshed& refreshed) {
    service->refreshAppToken(
        platform::make<MVKAppTokenRequest>("openid mapp_sso", "state-1", "nonce-1", "https://partner.example/back",
                                           std::nullopt, std::nullopt),
        refreshed.completion());
    clock.pumpUntil([&] { return refreshed.calls > 0; });
    clock.runReady();
  }
  // Runs the main loop until the page has been handed to the opener.
  void waitForPage() {
    clock.pumpUntil([&] { return !presenter->shown.empty(); });
    clock.runReady();
  }
  std::shared_ptr<RecordingPanel> lastPanel() const { return panels.empty() ? nullptr : panels.back(); }

  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<UserDefaultsService> userDefaults =
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
  std::shared_ptr<KeychainWrapper> keychain = std::make_shared<KeychainWrapper>();
  std::shared_ptr<SharedKeychainService> keychainService = std::make_shared<SharedKeychainService>(keychain);
  std::shared_ptr<testing::RecordingWebScenePresenter> presenter =
      std::make_shared<testing::RecordingWebScenePresenter>();
  std::vector<std::shared_ptr<RecordingPanel>> panels;
  std::shared_ptr<AppTokenService> service = std::make_shared<AppTokenService>(
      keychainService,
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(), store, NetworkClient::make()),
      store, userDefaults, std::make_shared<WebSceneOpener>(std::make_shared<AppMethodsWrapper>(), store, presenter),
      [this](PartnerSsoPanel::DidRemove didRemove) {
        panels.push_back(std::make_shared<RecordingPanel>(std::move(didRemove)));
        return panels.back();
      });
};

TEST_F(AppTokenServiceTest, ValidityFollowsTheLifetimeOfTheLowerCasedClientThenTheDefaultThenOneDay) {
  struct Case {
    std::map<std::string, int> map;
    std::optional<int> updateTime;
    double receivedDaysAgo;
    bool valid;
  };
  const std::vector<Case> cases = {
      {{{"client-a", 3}}, std::nullopt, 2.5, true},
      {{{"client-a", 3}}, std::nullopt, 3.0, false},
      {{{"client-a", 3}}, 1, 2.5, true},
      {{{"other", 3}}, 5, 4.0, true},
      {{}, std::nullopt, 2.5, false},
      {{}, std::nullopt, 0.5, true},
  };
  store->setClientId("CLIENT-A");
  for (const auto& testCase : cases) {
    configure([&](RemoteConfig& config) {
      config.updateTimeAppTokenMap = testCase.map;
      config.updateTimeAppToken = testCase.updateTime;
    });
    storeRecord(recordReceivedDaysAgo(testCase.receivedDaysAgo));

    const auto result = service->checkAppTokenIsValid();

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
  const std::vector<Case> cases = {
      {false, true, true, MVKErrorType::serviceNotAvailable},
      {true, false, true, MVKErrorType::requiredRelogin},
      {true, false, false, MVKErrorType::requiredRelogin},
      {true, true, false, MVKErrorType::serviceNotAvailable},
  };
  for (const auto& testCase : cases) {
    configure([&](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = testCase.toggle; });
    userDefaults->setAppTokenHasCalled(testCase.flag);
    keychain->remove("morvik_id_app_token");
    if (testCase.record) {
      storeRecord(recordReceivedDaysAgo(0.1));
    }

    const auto check = service->checkAppTokenIsValid();
    Refreshed refreshed;
    service->refreshAppToken(platform::make<MVKAppTokenRequest>(), refreshed.completion());

    ASSERT_FALSE(check);
    EXPECT_EQ(check.error(), MVKError(testCase.error));
    EXPECT_EQ(refreshed.calls, 1) << "a gate answers at once";
    EXPECT_EQ(refreshed.result->error(), MVKError(testCase.error));
  }
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, AGoodRefreshStoresTheNewTokenWithItsDateAndSendsTheExpectedBody) {
  server().answer(kUpdatePath, FixtureAnswer::json(200, R"({"success":true,"data":{"token":"app-token-2",
      "state":"state-2","code":"code-2"}})"));
  userDefaults->saveLoginAuthType(LoginAuthType::app2web);
  storeRecord(recordReceivedDaysAgo(0.5));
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
  EXPECT_NE(requests[0].body.find("\"https://partner.example/back\""), std::string::npos) << requests[0].body;
  const auto body = nlohmann::json::parse(requests[0].body);
  EXPECT_EQ(body["token"], "app-token-1");
  EXPECT_EQ(body["rsaData"], nlohmann::json({{"deviceprint", "deviceprint"}}));
  EXPECT_TRUE(body.contains("deviceName"));
  EXPECT_TRUE(body.contains("osVersion"));
  EXPECT_EQ(body["oidcParam"], nlohmann::json({{"scope", "openid mapp_sso"},
                                               {"clientId", ""},
                                               {"state", "state-1"},
                                               {"nonce", "nonce-1"},
                                               {"redirectUri", "https://partner.example/back"}}));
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
  const std::vector<Case> cases = {
      {FixtureAnswer::json(401, R"({"code":"expired"})"), MVKErrorType::serviceError, false},
      {FixtureAnswer::json(503, R"({"code":"down"})"), MVKErrorType::unknown, true},
      {FixtureAnswer::json(200, R"({"success":true)"), MVKErrorType::unknown, true},
      {FixtureAnswer::json(200, R"({"success":true,"data":{"state":"s"}})"), MVKErrorType::serviceError, true},
      {FixtureAnswer::json(200, R"({"success":false,"data":{}})"), MVKErrorType::serviceError, true},
  };
  for (const auto& testCase : cases) {
    server().answer(kUpdatePath, testCase.answer);
    const auto record = recordReceivedDaysAgo(0.5);
    storeRecord(record);
    Refreshed refreshed;

    refresh(refreshed);

    EXPECT_EQ(refreshed.calls, 1);
    EXPECT_EQ(refreshed.result->error(), MVKError(testCase.error)) << testCase.answer.body;
    EXPECT_EQ(storedRecord() == record, testCase.tokenKept) << testCase.answer.body;
  }
}

TEST_F(AppTokenServiceTest, ARefreshWithoutNetworkKeepsTheTokenAndReportsTheServiceUnavailable) {
  const auto record = recordReceivedDaysAgo(0.5);
  storeRecord(record);
  server().stop();
  Refreshed refreshed;

  refresh(refreshed);

  EXPECT_EQ(refreshed.result->error(), MVKError(MVKErrorType::serviceNotAvailable));
  EXPECT_EQ(storedRecord(), record);
}

TEST_F(AppTokenServiceTest, ARecordWithoutATokenNeedsANewLoginAndSendsNothing) {
  storeRecord(recordReceivedDaysAgo(0.5, std::nullopt));
  Refreshed refreshed;
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), refreshed.completion());

  EXPECT_EQ(refreshed.calls, 1);
  EXPECT_EQ(refreshed.result->error(), MVKError(MVKErrorType::requiredRelogin));
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, ARefreshWithoutARequestOrACompletionIsRefusedAndSendsNothing) {
  storeRecord(recordReceivedDaysAgo(0.5));
  Refreshed refreshed;
  testing::DiagnosticCapture diagnostics;

  service->refreshAppToken(nullptr, refreshed.completion());
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), {});
  configure([](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = false; });
  service->refreshAppToken(platform::make<MVKAppTokenRequest>(), {});
  clock.runReady();

  EXPECT_EQ(refreshed.calls, 0);
  EXPECT_EQ(std::ranges::count_if(diagnostics.texts(),
                                  [](const std::string& text) { return text.find("refused") != std::string::npos; }),
            3);
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(AppTokenServiceTest, SaveAndDeleteDoNothingWhileTheToggleIsOff) {
  const auto record = recordReceivedDaysAgo(0.5);
  storeRecord(record);
  configure([](RemoteConfig& config) { config.featureToggles.isMorvikIDAppTokenEnabledFlag = false; });

  service->deleteAppToken();
  service->saveAppToken(recordReceivedDaysAgo(0));

  EXPECT_EQ(storedRecord(), record);
}

TEST_F(AppTokenServiceTest, AnExchangedTokenOpensThePartnerLinkWithTheRedirectAndTheTokenInTheWebModule) {
  server().answer(kExchangePath, FixtureAnswer::json(200, R"({"scope":[{"type":"openid"}],"access_token":"acc/1",
      "token_type":"Bearer","expires_in":300})"));
  storeRecord(recordReceivedDaysAgo(10));
  const auto color = platform::UIColor::withWhite(0.5, 1);

  EXPECT_EQ(service->goToPartnerSSO(kPartnerLink, "partner-client", color, MVKOpenInType::webView), std::nullopt);
  ASSERT_TRUE(lastPanel());
  EXPECT_EQ(lastPanel()->calls, (std::vector<std::string>{"showLoading", "show"}));
  waitForPage();

  const auto requests = server().requests();
  ASSERT_EQ(requests.size(), 1U);
  EXPECT_NE(requests[0].body.find("\"https://partner.example/page?from=sdk\""), std::string::npos);
  EXPECT_EQ(nlohmann::json::parse(requests[0].body),
            nlohmann::json({{"grant_type", "urn:ietf:params:oauth:grant-type:token-exchange"},
                            {"subject_token", "app-token-1"},
                            {"subject_token_type", "MORVIKID_APP_TOKEN"},
                            {"resource", kPartnerLink},
                            {"resource_client_id", "partner-client"},
                            {"scope", nlohmann::json::array({{{"type", "openid"}}})}}));

  ASSERT_EQ(presenter->shown.size(), 1U);
  const auto& shown = presenter->shown[0];
  EXPECT_EQ(shown.url, "https://partner.example/page?from=sdk&morvikIdRedirect=https://" +
                           std::string(kIdentityHost) + "/oidc&token=acc/1");
  EXPECT_EQ(shown.presenter, lastPanel()->controller);
  EXPECT_EQ(shown.scene, WebSceneType::existingPanel);
  EXPECT_FALSE(shown.isSecure);
  EXPECT_EQ(shown.color, color);
  EXPECT_EQ(lastPanel()->calls, (std::vector<std::string>{"showLoading", "show", "hideLoading"}));
}

TEST_F(AppTokenServiceTest, AFailedOrUndecodableExchangeOpensThePlainLink) {
  storeRecord(recordReceivedDaysAgo(0));
  for (const auto& answer :
       {FixtureAnswer::json(200, R"({"scope":[],"access_token":"a","token_type":"bearer","expires_in":1})"),
        FixtureAnswer::json(500, "{}")}) {
    server().answer(kExchangePath, answer);
    presenter->shown.clear();

    service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, MVKOpenInType::webView);
    waitForPage();

    ASSERT_EQ(presenter->shown.size(), 1U);
    EXPECT_EQ(presenter->shown[0].url, kPartnerLink);
  }
}

TEST_F(AppTokenServiceTest, WithoutATokenOrAPartnerClientThePlainLinkOpensAtOnceInTheConfiguredPlace) {
  configure([](RemoteConfig& config) { config.openInType = MVKOpenInType::browser; });
  service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, std::nullopt);
  storeRecord(recordReceivedDaysAgo(0));
  service->goToPartnerSSO(kPartnerLink, std::nullopt, nullptr, std::nullopt);

  EXPECT_TRUE(server().requests().empty());
  ASSERT_EQ(presenter->shown.size(), 2U);
  for (const auto& shown : presenter->shown) {
    EXPECT_EQ(shown.url, kPartnerLink);
    EXPECT_EQ(shown.scene, std::nullopt) << "the system's in-app browser";
  }
  EXPECT_EQ(lastPanel()->calls, (std::vector<std::string>{"showLoading", "show", "moveToHidden", "hideLoading"}));
}

TEST_F(AppTokenServiceTest, ALinkThatCannotOpenIsRefusedWithoutAPanel) {
  for (const char* link : {"not a link", "partnerapp://sso"}) {
    EXPECT_EQ(service->goToPartnerSSO(link, "partner-client", nullptr, std::nullopt),
              MVKError(MVKErrorType::linkIsNotValid));
  }
  EXPECT_TRUE(panels.empty());
}

TEST_F(AppTokenServiceTest, ASecondSingleSignOnRemovesTheFirstPanelAndTheFirstExchangeOpensNothing) {
  server().answer(kExchangePath, FixtureAnswer::json(500, "{}"));
  storeRecord(recordReceivedDaysAgo(0));
  service->goToPartnerSSO(kPartnerLink, "partner-client", nullptr, MVKOpenInType::webView);
  const auto first = lastPanel();
  service->goToPartnerSSO("https://partner.example/second", std::nullopt, nullptr, MVKOpenInType::webView);

  clock.pumpUntil([&] { return server().requests().size() == 1; });
  clock.pumpUntil([] { return platform::MainLoop::shared().pendingItems().empty(); });

  EXPECT_EQ(first->calls, (std::vector<std::string>{"showLoading", "show", "remove"}));
  EXPECT_EQ(service->sheetPanel(), lastPanel());
  ASSERT_EQ(presenter->shown.size(), 1U);
  EXPECT_EQ(presenter->shown[0].url, "https://partner.example/second");
}

TEST_F(AppTokenServiceTest, AClosedPageRemovesThePanelWhichTheServiceThenForgets) {
  service->goToPartnerSSO(kPartnerLink, std::nullopt, nullptr, MVKOpenInType::webView);
  const auto panel = lastPanel();

  service->webViewControllerDidClose();

  EXPECT_EQ(panel->calls.back(), "remove");
  EXPECT_EQ(service->sheetPanel(), nullptr);
}

}  // namespace
}  // namespace morvik
