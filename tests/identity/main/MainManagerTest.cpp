/*
 * Drives MainManager against a stand server fixture that serves kServedConfig as the remote
 * configuration. Recording fakes stand in for app tokens and session ids, so tests count what the
 * manager asks of them. Configuration tests pump the main loop until the fetched config is in the
 * shared store, then check daily caching, stored client data and merged UI preferences.
 * Authorization tests check the app-token flag taken from the scope, the fresh auth service and
 * the deleted token on each call. Callback tests check the response, the cleared state and nonce,
 * the saved app token and the reported analytics.
 */
#include "identity/main/MainManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/AuthServiceAssembler.h"
#include "core/appearance/Palette.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/network/NetworkService.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "identity/api/MVKUtils.h"
#include "identity/callback/CallbackReader.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/uikit/UITraitCollection.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::ReportedAnalytics;

// servedConfig sets only the web URL and two toggles on top of the defaults, so the other toggles
// here must equal the default ones for the comparison in waitForServedConfig to ever hold.
constexpr const char* kServedConfig =
    R"({"morvikIDOidcWebUrl":"https://served.stand.test/authorize","toggles":{"morvikIDWebViewEnabled":true,)"
    R"("morvikIDOIDC2AppEnabled":true,"morvikIDSessionIdEnabled":false,"morvikIDAppTokenEnabled":true,)"
    R"("app2appDialogEnabled":false}})";

// Counts what the main manager asks of app tokens and keeps what it saves.
class RecordingAppTokenService final : public AppTokenServiceProtocol {
public:
  // Counts each validity check and always reports the token as valid.
  platform::Result<bool, MVKError> checkAppTokenIsValid() override {
    ++checks;
    return platform::Result<bool, MVKError>::success(true);
  }
  // A refresh counts as a check too, and its completion is never called.
  void refreshAppToken(std::shared_ptr<const MVKAppTokenRequest>, RefreshCompletion) override { ++checks; }
  void saveAppToken(const AppTokenDataModel& model) override { saved.push_back(model); }
  void deleteAppToken() override { ++deletions; }
  // Reports no error and opens nothing.
  std::optional<MVKError> goToPartnerSSO(const std::string&, const std::optional<std::string>&,
                                         const std::shared_ptr<platform::UIColor>&,
                                         std::optional<MVKOpenInType>) override {
    return std::nullopt;
  }

  int checks = 0;
  int deletions = 0;
  std::vector<AppTokenDataModel> saved;
};

class RecordingSessionIdService final : public SessionIdServiceProtocol {
public:
  void startSession(const std::string&) override {}
  void logoutSession() override {}
  void refreshSessionIfTimeExpired() override { ++refreshes; }

  int refreshes = 0;
};

class MainManagerTest : public testing::StandNetworkTest {
protected:
  // Every test starts with the config endpoint answering, so configure always has something to
  // fetch.
  MainManagerTest() { server().answer("/mobile/config.json", FixtureAnswer::json(200, kServedConfig)); }

  // Builds a request with fixed state and nonce, which the tests later read back from the store.
  static std::shared_ptr<MVKAuthRequest> request(std::string scope) {
    return platform::make<MVKAuthRequest>(std::move(scope), "state-1", "nonce-1", "org.partner://callback",
                                          std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  }

  static RemoteConfig servedConfig() {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.morvikIDOidcWebUrl = "https://served.stand.test/authorize";
    config.featureToggles.isWebViewEnabledFlag = true;
    config.featureToggles.isMorvikIDAppTokenEnabledFlag = true;
    return config;
  }

  // Always the ift stand, client Partner-Client and this profile URL; the tests check that each
  // was stored.
  void configure(const std::shared_ptr<const MVKUIPreferences>& preferences = nullptr) {
    manager->initMorvikID("Partner-Client", MVKStandType::ift, "https://partner.example/profile", preferences);
  }

  // Runs the main loop until a fetched configuration is in force.
  void waitForServedConfig() {
    // Compares against servedConfig, so it returns only once the fetched values, not the defaults,
    // are in force.
    clock.pumpUntil([&] { return store->remoteConfig() == servedConfig(); });
  }

  // Rebuilds the whole remote config from defaults, so fetched values are dropped along with the
  // toggle change.
  void setAppTokenToggle(bool isOn) {
    RemoteConfig config = StaticStorage::defaultRemoteConfig();
    config.featureToggles.isMorvikIDAppTokenEnabledFlag = isOn;
    store->setRemoteConfig(config);
  }

  ReportedAnalytics analytics{server()};
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<UserDefaultsService> userDefaults =
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
  std::shared_ptr<RecordingAppTokenService> appTokens = std::make_shared<RecordingAppTokenService>();
  std::shared_ptr<RecordingSessionIdService> sessions = std::make_shared<RecordingSessionIdService>();
  // The network service is built on its own StaticStorageService, not on store. makeAuthService is
  // a factory, and the auth tests expect a new auth service from it on each call.
  std::shared_ptr<MainManager> manager = std::make_shared<MainManager>(MainManager::Services{
      .staticStorageService = store,
      .utils = platform::make<MVKUtils>(std::make_shared<CallbackReader>(store)),
      .appTokenService = appTokens,
      .networkService =
          std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                           std::make_shared<StaticStorageService>(), NetworkClient::make()),
      .sessionIdService = sessions,
      .userDefaultsService = userDefaults,
      .analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble(),
      .makeAuthService = &AuthServiceAssembler::assemble,
  });
};

TEST_F(MainManagerTest, FirstConfigurationOfTheDayFetchesAndTheSecondUsesTheCache) {
  // Set to prom first, so the later check shows that configure switched it to ift.
  Enviroment::shared().setStandType(MVKStandType::prom);
  testing::DiagnosticCapture diagnostics;

  configure();
  // Read right after configure: the fetch is asynchronous, so the defaults are still in force.
  EXPECT_EQ(store->remoteConfig(), StaticStorage::defaultRemoteConfig()) << "configuration does not wait";
  waitForServedConfig();

  ASSERT_EQ(server().requests().size(), 1u);
  EXPECT_EQ(server().requests()[0].path(), "/mobile/config.json");
  EXPECT_EQ(Enviroment::shared().standType(), MVKStandType::ift);
  EXPECT_EQ(store->remoteConfig(), servedConfig());
  EXPECT_EQ(userDefaults->loadRemoteConfig(), servedConfig());

  // Resetting the store means the second configure can only regain the served values from the
  // cache in user defaults.
  store->setRemoteConfig(StaticStorage::defaultRemoteConfig());
  configure();

  // Still one request, because a configure on the same day reuses the cached config.
  EXPECT_EQ(server().requests().size(), 1u);
  EXPECT_EQ(store->remoteConfig(), servedConfig());
  const std::vector<std::string> texts = diagnostics.texts();
  // The fetched path and the cached path both log this text, hence the count of two.
  EXPECT_EQ(
      std::ranges::count_if(
          texts, [](const std::string& text) { return text.find("remote config from cash: {") != std::string::npos; }),
      2)
      << "one for the fetched, one for the cached configuration";
}

TEST_F(MainManagerTest, ConfigurationOfTheNextDayFetchesAgain) {
  configure();
  waitForServedConfig();
  store->setRemoteConfig(StaticStorage::defaultRemoteConfig());
  // Moving the wall clock 24 * 60 * 60 = 86400 seconds ahead makes the cached day stale, so
  // configure fetches again.
  clock.setWallTime(clock.now() + 24 * 60 * 60);

  configure();
  waitForServedConfig();

  EXPECT_EQ(server().requests().size(), 2u);
}

TEST_F(MainManagerTest, ConfigurationStoresTheStandClientIdAndProfileAndSendsNothingElse) {
  configure();
  waitForServedConfig();

  EXPECT_EQ(Enviroment::shared().standType(), MVKStandType::ift);
  EXPECT_EQ(store->clientId(), "Partner-Client");
  EXPECT_EQ(store->partnerProfileUrl(), "https://partner.example/profile");
  // Configuration asks for exactly one session refresh and leaves app tokens untouched.
  EXPECT_EQ(sessions->refreshes, 1);
  EXPECT_TRUE(analytics.events().empty());
  EXPECT_EQ(appTokens->checks, 0);
  EXPECT_EQ(appTokens->deletions, 0);
  EXPECT_TRUE(appTokens->saved.empty());

  // Configuring again with no profile URL clears the stored one instead of keeping the old value.
  manager->initMorvikID("Partner-Client", MVKStandType::ift, std::nullopt, nullptr);
  EXPECT_EQ(store->partnerProfileUrl(), std::nullopt);
}

TEST_F(MainManagerTest, ConfigurationMergesThePreferencesIntoTheSharedOnes) {
  const auto light = platform::UIColor::withRed(1, 0, 0, 1);
  const auto dark = platform::UIColor::withRed(0, 0, 1, 1);

  configure(platform::make<MVKUIPreferences>("Partner App", light, dark, nullptr, nullptr, true));
  waitForServedConfig();

  const std::shared_ptr<MVKUIPreferences> shared = store->uiPreferences();
  EXPECT_EQ(shared->appName(), "Partner App");
  EXPECT_TRUE(shared->isShowErrorOnMain());
  const auto theme = Palette::themeColor();
  // The theme resolves to the given dark color under the dark style and to the light color under
  // the light style.
  EXPECT_TRUE(theme->resolvedColor({.userInterfaceStyle = platform::UIUserInterfaceStyle::dark})->isEqual(*dark));
  EXPECT_TRUE(theme->resolvedColor({.userInterfaceStyle = platform::UIUserInterfaceStyle::light})->isEqual(*light));
}

// The flag needs both the lowercase mapp_sso and the toggle on; the uppercase scope and the toggle
// off each leave it false.
TEST_F(MainManagerTest, MappSsoInTheScopeSetsTheAppTokenFlagOnlyWhenAppTokensAreOn) {
  const struct {
    const char* scope;
    bool toggle;
    bool flag;
  } rows[] = {
      {"openid mapp_sso", false, false},
      {"openid MAPP_SSO", true, false},
      {"openid", true, false},
      {"openid mapp_sso", true, true},
  };
  int authorizations = 0;
  for (const auto& row : rows) {
    setAppTokenToggle(row.toggle);
    // Kept to show that each auth call replaces the manager's auth service.
    const std::shared_ptr<AuthServiceProtocol> previous = manager->authService();

    manager->auth(request(row.scope), nullptr);

    EXPECT_EQ(userDefaults->appTokenHasCalled(), row.flag) << row.scope << " toggle " << row.toggle;
    // Every auth call deletes the app token once, whatever the row.
    EXPECT_EQ(appTokens->deletions, ++authorizations);
    EXPECT_NE(manager->authService(), previous);
  }
}

TEST_F(MainManagerTest, AutoAuthWithoutBankingApplicationsReportsNoneOpened) {
  std::optional<bool> opened;

  manager->autoAuth(request("openid"), [&](bool applicationOpened) { opened = applicationOpened; });
  // runReady lets the queued completion run; with no banking application present it reports false.
  clock.runReady();

  EXPECT_EQ(opened, false);
  // The request's state and nonce are stored even when no application opens.
  EXPECT_EQ(store->state(), "state-1");
  EXPECT_EQ(store->nonce(), "nonce-1");
  EXPECT_EQ(appTokens->deletions, 1);
}

TEST_F(MainManagerTest, SoleLoginWithoutAScreenShowsNothing) {
  // With a null screen nothing is shown and the call returns false, yet the app token has already
  // been deleted.
  EXPECT_FALSE(manager->soleLoginWebPageAuth(request("openid"), "https://service.partner.example/back", nullptr));
  EXPECT_EQ(appTokens->deletions, 1);
}

TEST_F(MainManagerTest, CallbackAnswersTheCompletionAfterClearingStateAndNonce) {
  store->setState("state-1");
  store->setNonce("nonce-1");
  std::vector<std::shared_ptr<MVKAuthResponse>> responses;

  // No pumping follows, so the completion has already run by the time the call returns.
  manager->getResponseFrom(*platform::URL::fromString("org.partner://callback?code=c-1&state=state-1"),
                           [&](const std::shared_ptr<MVKAuthResponse>& response) {
                             // Checked inside the completion: state and nonce are cleared before
                             // it runs.
                             EXPECT_EQ(store->state(), std::nullopt);
                             EXPECT_EQ(store->nonce(), std::nullopt);
                             responses.push_back(response);
                           });

  ASSERT_EQ(responses.size(), 1u);
  EXPECT_TRUE(responses[0]->isSuccess());
  EXPECT_EQ(responses[0]->authCode(), "c-1");
  // The nonce comes from the store, since the callback URL carries none.
  EXPECT_EQ(responses[0]->nonce(), "nonce-1");
  // The URL has no app_token, so nothing is saved.
  EXPECT_TRUE(appTokens->saved.empty());
  const std::vector<ReportedAnalytics::Report> reports = analytics.reports();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].event, AnalyticsEvent::loginAuthResult);
  EXPECT_EQ(reports[0].parameters.at("result"), "success");
  EXPECT_FALSE(reports[0].parameters.contains("errorDescription"));
}

TEST_F(MainManagerTest, AppTokenOfASuccessfulCallbackIsSavedWithTheLoginRouteOfTheTime) {
  // One row has a saved route and one has the key removed, so authType is either app2web or
  // absent.
  const struct {
    std::optional<LoginAuthType> route;
    std::optional<std::string> authType;
  } rows[] = {{LoginAuthType::app2web, "app2web"}, {std::nullopt, std::nullopt}};
  for (const auto& row : rows) {
    if (row.route) {
      userDefaults->saveLoginAuthType(*row.route);
    } else {
      // Removes the stored route directly, so the callback finds none.
      platform::UserDefaults::standard()->removeObjectForKey("loginWithAuthType");
    }
    store->setState("state-1");
    appTokens->saved.clear();

    // An empty completion is passed; the saved token is the only outcome checked.
    manager->getResponseFrom(*platform::URL::fromString("org.partner://callback?code=c&state=state-1&app_token=t-1"),
                             {});

    ASSERT_EQ(appTokens->saved.size(), 1u);
    const AppTokenDataModel& saved = appTokens->saved[0];
    EXPECT_EQ(saved.appToken, "t-1");
    // The saved model keeps neither the callback's state nor its auth code.
    EXPECT_EQ(saved.state, std::nullopt);
    EXPECT_EQ(saved.authCode, std::nullopt);
    EXPECT_EQ(saved.authType, row.authType);
    // The receive date is the fixture clock's current time, so an exact comparison holds.
    EXPECT_EQ(saved.dateOfRecieving, clock.now().timeIntervalSinceReferenceDate());
  }
}

// A forged callback (no authorization started, or another one's state) must
// not plant a token.
TEST_F(MainManagerTest, AppTokenOfAFailedCallbackIsNotSaved) {
  for (const std::optional<std::string>& storedState :
       {std::optional<std::string>(), std::optional<std::string>("other")}) {
    // First no stored state, then a different one; both fail to match state-1.
    store->setState(storedState);
    std::optional<std::string> error;

    manager->getResponseFrom(*platform::URL::fromString("org.partner://callback?code=c&state=state-1&app_token=t-1"),
                             [&](const auto& response) { error = response->error(); });

    EXPECT_EQ(error, "invalid_state");
    EXPECT_TRUE(appTokens->saved.empty());
  }
  const std::vector<ReportedAnalytics::Report> reports = analytics.reports();
  // Each failed callback reports one fail event carrying the error.
  ASSERT_EQ(reports.size(), 2u);
  for (const ReportedAnalytics::Report& report : reports) {
    EXPECT_EQ(report.event, AnalyticsEvent::loginAuthResult);
    EXPECT_EQ(report.parameters.at("result"), "fail");
    EXPECT_EQ(report.parameters.at("errorDescription"), "invalid_state");
  }
}

}  // namespace
}  // namespace morvik
