#include "core/settings/StaticStorageService.h"

#include <gtest/gtest.h>

#include "core/settings/StaticStorage.h"
#include "login-ui/kit/Palette.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

// Records what the store tells the analytics service.
class RecordingAnalyticsService final : public AnalyticsServiceProtocol {
public:
  void sendEvent(AnalyticsEvent, const AnalyticsParameters&) override {}
  void setUserLoginId(const std::optional<std::string>& userLoginId) override {
    userLoginIds.push_back(userLoginId);
  }

  std::vector<std::optional<std::string>> userLoginIds;
};

class StaticStorageServiceTest : public testing::SdkTest {};

TEST_F(StaticStorageServiceTest, InstancesShareOneStore) {
  StaticStorageService writer;
  StaticStorageService reader;
  writer.setState("state-1");
  writer.setNonce("nonce-1");
  writer.setUserId("user-1");
  writer.setPartnerProfileUrl("https://partner.example/profile");
  writer.setIsPersonalized(true);

  EXPECT_EQ(reader.state(), "state-1");
  EXPECT_EQ(reader.nonce(), "nonce-1");
  EXPECT_EQ(reader.userId(), "user-1");
  EXPECT_EQ(reader.partnerProfileUrl(), "https://partner.example/profile");
  EXPECT_TRUE(reader.isPersonalized());
}

TEST_F(StaticStorageServiceTest, LogUidIsStoredLowerCased) {
  StaticStorageService store;
  store.setLogUid("AbCDeF0123");
  EXPECT_EQ(store.logUid(), "abcdef0123");
  store.setLogUid(std::nullopt);
  EXPECT_EQ(store.logUid(), std::nullopt);
}

TEST_F(StaticStorageServiceTest, DefaultRemoteConfigHasOnlyTheOidcToAppToggleOn) {
  const RemoteConfig config = StaticStorageService().remoteConfig();
  EXPECT_EQ(config.featureToggles, (FeatureToggles{.isWebViewEnabledFlag = false,
                                                   .isOIDC2AppEnabledFlag = true,
                                                   .isSessionIdEnabledFlag = false,
                                                   .isMorvikIDAppTokenEnabledFlag = false,
                                                   .isApp2AppDialogEnabledFlag = false}));
  EXPECT_EQ(config.openInType, MVKOpenInType::browser);
  EXPECT_EQ(config.usersBlacklist, std::nullopt);
  EXPECT_EQ(config.hostsWhiteList, std::nullopt);
  EXPECT_EQ(config, StaticStorage::defaultRemoteConfig());
  EXPECT_EQ(StaticStorageService().loginButtonSettings(), nullptr);
}

TEST_F(StaticStorageServiceTest, EveryInstanceSharesOneDefaultUIPreferencesObject) {
  const auto preferences = StaticStorageService().uiPreferences();
  ASSERT_NE(preferences, nullptr);
  EXPECT_EQ(preferences, StaticStorage::defaultUIPreferences());
  EXPECT_EQ(preferences->appName(), "Partner's Service");
  EXPECT_EQ(preferences->themeColorLight(), Palette::primaryGreen());
  EXPECT_EQ(preferences->mediumFont(), nullptr);
  EXPECT_FALSE(preferences->isShowErrorOnMain());

  preferences->mergeWith(platform::make<MVKUIPreferences>("Shop", nullptr, nullptr, nullptr, nullptr, true));
  EXPECT_EQ(StaticStorageService().uiPreferences()->appName(), "Shop");
  EXPECT_TRUE(StaticStorageService().uiPreferences()->isShowErrorOnMain());
}

// The analytics service is built once per process; every test runs in a
// process of its own, so this one sees the first use.
TEST_F(StaticStorageServiceTest, SettingTheClientIdBuildsAnalyticsAndSetsItsUserKey) {
  auto analytics = std::make_shared<RecordingAnalyticsService>();
  std::optional<std::string> clientIdAtBuild = "not built";
  StaticStorage::setAnalyticsServiceFactory([&](const std::optional<std::string>& clientId) {
    clientIdAtBuild = clientId;
    return analytics;
  });

  StaticStorageService store;
  store.setClientId("partner-client");
  store.setClientId(std::nullopt);

  EXPECT_EQ(clientIdAtBuild, "partner-client");
  EXPECT_EQ(analytics->userLoginIds,
            (std::vector<std::optional<std::string>>{"partner-client", std::nullopt}));
  EXPECT_EQ(store.analyticsService(), analytics);
  EXPECT_EQ(StaticStorageService().clientId(), std::nullopt);
}

}  // namespace
}  // namespace morvik
