/*
 * Checks that StaticStorageService instances are views onto one process-wide store. Values written
 * through one instance are read back through another, and shared objects such as the UI
 * preferences and the analytics service are the same pointers from every instance. It also pins
 * the defaults a fresh store reports and the side effects of a few setters.
 */
#include "core/settings/StaticStorageService.h"

#include <gtest/gtest.h>

#include "analytics/AnalyticsService.h"
#include "core/appearance/Palette.h"
#include "core/settings/StaticStorage.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

class StaticStorageServiceTest : public testing::SdkTest {};

// Writer and reader are separate objects with no link between them, so every expectation here
// passes only because both read the same shared store.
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

// Setting "AbCDeF0123" reads back as "abcdef0123", with digits unchanged. Setting nullopt clears
// the value instead of storing an empty string.
TEST_F(StaticStorageServiceTest, LogUidIsStoredLowerCased) {
  StaticStorageService store;
  store.setLogUid("AbCDeF0123");
  EXPECT_EQ(store.logUid(), "abcdef0123");
  store.setLogUid(std::nullopt);
  EXPECT_EQ(store.logUid(), std::nullopt);
}

// Comparing against StaticStorage::defaultRemoteConfig() after the field checks ties the service's
// default to that single definition.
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

// This checks pointer equality, not value equality. mergeWith on the returned object changes what
// every later StaticStorageService reads, as the last two checks show with "Shop" and the error
// flag.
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

// The client id is also copied onto the analytics profile's login id, and clearing it clears that
// field. The final check shows that a new instance hands back the very same analytics service.
TEST_F(StaticStorageServiceTest, SettingTheClientIdLabelsTheSharedAnalyticsProfile) {
  StaticStorageService store;
  store.setClientId("partner-client");
  const auto analytics = std::dynamic_pointer_cast<AnalyticsService>(store.analyticsService());
  ASSERT_NE(analytics, nullptr);
  EXPECT_EQ(analytics->profile()->userLoginId(), "partner-client");

  store.setClientId(std::nullopt);
  EXPECT_EQ(analytics->profile()->userLoginId(), std::nullopt);
  EXPECT_EQ(StaticStorageService().analyticsService(), analytics);
}

}  // namespace
}  // namespace morvik
