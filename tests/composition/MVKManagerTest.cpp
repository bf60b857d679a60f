/*
 * Drives MVKManager's static entry points on a stand network fixture and checks their effects
 * through a StaticStorageService view, recorded analytics reports, diagnostics and the requests
 * the fixture's server received. Covered are configuration and its effect on stored ids and
 * preferences, other-login reports made before any configuration, and enum values outside their
 * cases. Also covered are app-token calls with the feature off, the partner sign-on page with an
 * exchanged token, and the reading of a callback. Tests that configure the SDK pump the clock
 * until the remote config fetch has been stored, so no fetch outlives its test.
 */
#include "composition/MVKManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "core/keychain/AppTokenDataModel.h"
#include "core/keychain/KeychainWrapper.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/security/keychain/Keychain.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/DiagnosticCapture.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::ReportedAnalytics;

// Counts the diagnostics that contain " refused: " with both spaces. Other diagnostics in the same
// capture are not counted.
std::ptrdiff_t refusals(const testing::DiagnosticCapture& diagnostics) {
  return std::ranges::count_if(diagnostics.texts(),
                               [](const std::string& text) { return text.find(" refused: ") != std::string::npos; });
}

class MVKManagerTest : public testing::StandNetworkTest {
protected:
  MVKManagerTest() {
    // The non-empty dynamicVORNSchemasList in this answer is what waitForTheFetch waits to see in
    // storage.
    server().answer("/mobile/config.json", FixtureAnswer::json(200, R"({"dynamicVORNSchemasList":["fetched"]})"));
  }

  // The configuration's fetch ends before the test does.
  void waitForTheFetch() {
    clock.pumpUntil([&] { return !store.remoteConfig().dynamicVORNSchemasList.empty(); });
  }

  ReportedAnalytics analytics{server()};
  StaticStorageService store;
};

TEST_F(MVKManagerTest, ConfigurationWithoutColoursStillCarriesTheApplicationName) {
  // With no colours given, both the light and the dark theme colour fall back to Palette's primary
  // green, while the app name is still stored.
  MVKManager::initMorvikID("client-1", MVKStandType::ift, "Shop", std::nullopt, nullptr, nullptr);

  const std::shared_ptr<MVKUIPreferences> preferences = store.uiPreferences();
  EXPECT_EQ(preferences->appName(), "Shop");
  EXPECT_TRUE(preferences->themeColorLight()->isEqual(*Palette::primaryGreen()));
  EXPECT_TRUE(preferences->themeColorDark()->isEqual(*Palette::primaryGreen()));
  waitForTheFetch();
}

TEST_F(MVKManagerTest, ClientIdSetBeforeConfigurationIsReplacedByTheConfiguredOne) {
  // Before any configuration, the client id is stored at once and the analytics login id follows
  // it.
  MVKManager::setClientID("early-client");
  MVKManager::setUserID("user-1");
  EXPECT_EQ(store.clientId(), "early-client");
  EXPECT_EQ(analytics.userLoginId(), "early-client");

  // The four-argument configuration replaces the early client id with client-1 but keeps the user
  // id set earlier.
  MVKManager::initMorvikID("client-1", MVKStandType::ift, std::nullopt, nullptr);

  EXPECT_EQ(store.clientId(), "client-1");
  EXPECT_EQ(store.userId(), "user-1");
  waitForTheFetch();
}

TEST_F(MVKManagerTest, OtherLoginsAreReportedBeforeAnyConfiguration) {
  // Both reports go out with no client configured. The named service is passed on as given; a
  // failure reads "false" and an unknown user type reads "null".
  MVKManager::sendOtherAuth("Partner ID", MVKResult::success, MVKUserAuthorizationType::newUser);
  MVKManager::sendOtherAuth(MVKAuthServiceType::google, MVKResult::failure, MVKUserAuthorizationType::unknown);

  const std::vector<ReportedAnalytics::Report> reports = analytics.reports();
  ASSERT_EQ(reports.size(), 2u);
  // The rows line up by index with the reports, in the order the calls were made.
  const struct {
    const char* authService;
    const char* isSuccessAuth;
    const char* isUserNew;
  } expected[] = {{"Partner ID", "true", "true"}, {"Google", "false", "null"}};
  for (std::size_t index = 0; index < reports.size(); ++index) {
    const std::map<std::string, std::string>& parameters = reports[index].parameters;
    EXPECT_EQ(reports[index].event, AnalyticsEvent::otherAuthorization);
    EXPECT_EQ(parameters.at("authService"), expected[index].authService);
    EXPECT_EQ(parameters.at("isSuccessAuth"), expected[index].isSuccessAuth);
    EXPECT_EQ(parameters.at("isUserNew"), expected[index].isUserNew);
    EXPECT_FALSE(parameters.contains("clientId")) << "no client is configured yet";
  }
  EXPECT_EQ(store.clientId(), std::nullopt);
}

// Until the SDK keeps app tokens, every app-token operation says the service
// is not available, and the partner sign-on is refused without opening anything.
// The default remote configuration has the app-token feature off.
TEST_F(MVKManagerTest, AppTokenOperationsWithTheFeatureOffReportItUnavailable) {
  const MVKError unavailable(MVKErrorType::serviceNotAvailable);
  std::optional<platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>> refreshed;

  // The default remote config has the app-token feature off. The check fails at once, and the
  // refresh completion has already run with the same error by the time the assertions run, since
  // no clock is pumped in between.
  const auto check = MVKManager::checkAppTokenIsValid();
  MVKManager::refreshAppToken(platform::make<MVKAppTokenRequest>(), [&](auto result) { refreshed = result; });
  MVKManager::deleteAppToken();

  ASSERT_TRUE(check.isFailure());
  EXPECT_EQ(check.error(), unavailable);
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_EQ(refreshed->error(), unavailable);
}

TEST_F(MVKManagerTest, AStandOutsideItsCasesIsRefusedAndChangesNothing) {
  Enviroment::shared().setStandType(MVKStandType::ift);
  store.setClientId("kept-client");
  // -1 and 5 lie outside the stand cases. Both configuration overloads are called for each value,
  // so each capture expects 2 refusals.
  for (const int stand : {-1, 5}) {
    testing::DiagnosticCapture diagnostics;

    MVKManager::initMorvikID("other-client", static_cast<MVKStandType>(stand), "Shop", std::nullopt, nullptr, nullptr);
    MVKManager::initMorvikID("other-client", static_cast<MVKStandType>(stand), "https://partner.example", nullptr);

    EXPECT_EQ(refusals(diagnostics), 2) << stand;
  }
  // Running the ready work first means the empty request list shows that no configuration fetch
  // was queued either.
  clock.runReady();
  EXPECT_EQ(Enviroment::shared().standType(), MVKStandType::ift);
  EXPECT_EQ(store.clientId(), "kept-client");
  EXPECT_EQ(store.partnerProfileUrl(), std::nullopt);
  EXPECT_NE(store.uiPreferences()->appName(), "Shop");
  EXPECT_TRUE(server().requests().empty()) << "no configuration is fetched";
}

TEST_F(MVKManagerTest, AnotherLoginWithAValueOutsideItsCasesIsRefusedWithoutAnEvent) {
  testing::DiagnosticCapture diagnostics;

  MVKManager::sendOtherAuth(static_cast<MVKAuthServiceType>(12), MVKResult::success, MVKUserAuthorizationType::newUser);
  MVKManager::sendOtherAuth(static_cast<MVKAuthServiceType>(-1), MVKResult::success, MVKUserAuthorizationType::newUser);
  MVKManager::sendOtherAuth(MVKAuthServiceType::google, static_cast<MVKResult>(3), MVKUserAuthorizationType::newUser);
  MVKManager::sendOtherAuth("Partner ID", MVKResult::success, static_cast<MVKUserAuthorizationType>(7));

  EXPECT_EQ(refusals(diagnostics), 4);
  EXPECT_TRUE(analytics.events().empty());
}

// The composed SDK opens a partner's page in its own panel on the key
// window, with the stored app token exchanged for it.
TEST_F(MVKManagerTest, ThePartnerSignOnOpensThePageWithTheExchangedTokenInAPanelOnTheKeyWindow) {
  // The entitlements include the group ending KeychainWrapper uses, so its save and the SDK's read
  // reach the same keychain group.
  platform::Keychain::setProcessEntitlements(
      {"", {"com.partner.app", std::string(KeychainWrapper::keychainGroupEnding)}});
  RemoteConfig config = StaticStorage::defaultRemoteConfig();
  // The app-token feature is turned on for this test only. The default config is stored back once
  // the page has been requested.
  config.featureToggles.isMorvikIDAppTokenEnabledFlag = true;
  store.setRemoteConfig(config);
  // The token record carries the current time as its receipt date and nothing else besides the
  // token.
  const AppTokenDataModel record{.appToken = "app-token-1",
                                 .state = std::nullopt,
                                 .authCode = std::nullopt,
                                 .dateOfRecieving = platform::Date().timeIntervalSinceReferenceDate(),
                                 .authType = std::nullopt};
  KeychainWrapper().save(platform::JSONEncoder().encode(record).value(), "morvik_id_app_token");
  // The exchange answers with access token acc-1, which is expected later as the token item of the
  // partner page's URL.
  server().answer("/token-exchange", FixtureAnswer::json(200, R"({"scope":[],"access_token":"acc-1",
      "token_type":"Bearer","expires_in":300})"));
  server().answer("/partner/page", FixtureAnswer::text(200, "<title>Partner</title>", "text/html"));
  testing::ApplicationDriver application;
  application.install("https");
  const auto root = platform::make<platform::UIViewController>();
  const auto window = application.connectScene(platform::UISceneActivationState::foregroundActive, root);

  const std::optional<MVKError> opened = MVKManager::goToPartnerSSO(
      "https://" + std::string(kCabinetHost) + "/partner/page", "partner-client", nullptr, MVKOpenInType::webView);
  // A text that is not a link is refused with linkIsNotValid as the call's return value.
  const std::optional<MVKError> notALink = MVKManager::goToPartnerSSO("no link", "partner-client");
  const auto pageRequested = [&] {
    return std::ranges::any_of(
        server().requests(), [](const testing::RecordedRequest& request) { return request.path() == "/partner/page"; });
  };
  // The clock is pumped until the page request appears, then advanced by 2 before the window's
  // subviews are counted.
  clock.pumpUntil(pageRequested);
  clock.advance(2);
  store.setRemoteConfig(StaticStorage::defaultRemoteConfig());

  EXPECT_EQ(opened, std::nullopt);
  EXPECT_EQ(notALink, MVKError(MVKErrorType::linkIsNotValid));
  EXPECT_EQ(window->subviews().size(), 2U) << "the root's view and the panel's";
  const auto requests = server().requests();
  const auto page = std::ranges::find_if(
      requests, [](const testing::RecordedRequest& request) { return request.path() == "/partner/page"; });
  // The page is requested with morvikIdRedirect pointing at the identity host's /oidc and token
  // set to the exchanged acc-1.
  EXPECT_EQ(page->target, "/partner/page?morvikIdRedirect=https://" + std::string(kIdentityHost) + "/oidc&token=acc-1");
}

TEST_F(MVKManagerTest, CallbackReachesThePartnerThroughTheMainManager) {
  // A state and nonce are stored as if an authorization were in progress. The callback's state-1
  // matches, so the response succeeds with nonce-1 and exactly one loginAuthResult event is
  // reported.
  store.setState("state-1");
  store.setNonce("nonce-1");
  std::shared_ptr<MVKAuthResponse> received;

  MVKManager::getResponseFrom(*platform::URL::fromString("org.partner://callback?state=state-1&code=c-1"),
                              [&](const std::shared_ptr<MVKAuthResponse>& response) { received = response; });

  ASSERT_NE(received, nullptr);
  EXPECT_TRUE(received->isSuccess());
  EXPECT_EQ(received->nonce(), "nonce-1");
  EXPECT_EQ(analytics.events(), (std::vector{AnalyticsEvent::loginAuthResult}));
}

}  // namespace
}  // namespace morvik
