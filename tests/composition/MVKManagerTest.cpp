#include "composition/MVKManager.h"

#include <gtest/gtest.h>

#include "core/appearance/Palette.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvik {
namespace {

using testing::FixtureAnswer;
using testing::ReportedAnalytics;

class MVKManagerTest : public testing::StandNetworkTest {
protected:
  MVKManagerTest() {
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
  MVKManager::initMorvikID("client-1", MVKStandType::ift, "Shop", std::nullopt, nullptr, nullptr);

  const std::shared_ptr<MVKUIPreferences> preferences = store.uiPreferences();
  EXPECT_EQ(preferences->appName(), "Shop");
  EXPECT_TRUE(preferences->themeColorLight()->isEqual(*Palette::primaryGreen()));
  EXPECT_TRUE(preferences->themeColorDark()->isEqual(*Palette::primaryGreen()));
  waitForTheFetch();
}

TEST_F(MVKManagerTest, ClientIdSetBeforeConfigurationIsReplacedByTheConfiguredOne) {
  MVKManager::setClientID("early-client");
  MVKManager::setUserID("user-1");
  EXPECT_EQ(store.clientId(), "early-client");
  EXPECT_EQ(analytics.userLoginId(), "early-client");

  MVKManager::initMorvikID("client-1", MVKStandType::ift, std::nullopt, nullptr);

  EXPECT_EQ(store.clientId(), "client-1");
  EXPECT_EQ(store.userId(), "user-1");
  waitForTheFetch();
}

TEST_F(MVKManagerTest, OtherLoginsAreReportedBeforeAnyConfiguration) {
  MVKManager::sendOtherAuth("Partner ID", MVKResult::success, MVKUserAuthorizationType::newUser);
  MVKManager::sendOtherAuth(MVKAuthServiceType::google, MVKResult::failure, MVKUserAuthorizationType::unknown);

  const std::vector<ReportedAnalytics::Report> reports = analytics.reports();
  ASSERT_EQ(reports.size(), 2u);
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

  const auto check = MVKManager::checkAppTokenIsValid();
  MVKManager::refreshAppToken(platform::make<MVKAppTokenRequest>(), [&](auto result) { refreshed = result; });
  MVKManager::deleteAppToken();

  ASSERT_TRUE(check.isFailure());
  EXPECT_EQ(check.error(), unavailable);
  ASSERT_TRUE(refreshed.has_value());
  EXPECT_EQ(refreshed->error(), unavailable);
}

TEST_F(MVKManagerTest, CallbackReachesThePartnerThroughTheMainManager) {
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
