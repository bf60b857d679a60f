/*
 * Tests UserDefaultsService against the standard UserDefaults store, using SdkTest's clock to move
 * time and its relaunch to restart the process. The cached remote configuration sits under one key
 * as JSON holding a "date" and an "info" object. The tests check that it is returned only on the
 * same local calendar day, survives a relaunch, and counts as absent when damaged. Other tests
 * cover the stored login route and the app-token flag. Every test runs with the current time zone
 * forced to Moscow.
 */
#include "core/defaults/UserDefaultsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/defaults/DateProvider.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "tests/core/configuration/RemoteConfigTesting.h"
#include "tests/support/CurrentTimeZoneOverride.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Date;

// The key the service stores the cached configuration under. Tests read and write it directly to
// inspect or damage the entry.
constexpr const char* remoteConfigKey = "morvikIdRemoteConfig";

RemoteConfig sampleConfig() {
  // A fresh value is decoded at each call, so the tests compare what the service loads against a
  // second decode by RemoteConfig equality.
  return testing::decodedRemoteConfig(R"({"openIn": "webview", "blackList": ["blocked"],
    "updateTimeAppToken": "900", "updateTimeAppTokenMap": {"client": "60"}})");
}

// value() makes an unknown zone identifier fail the test at once.
platform::TimeZone zone(const char* identifier) { return platform::TimeZone::fromIdentifier(identifier).value(); }

// A local wall time in the zone.
Date localTime(const platform::TimeZone& timeZone, int year, int month, int day, int hour, int minute, int second) {
  // value() makes a wall time the calendar cannot build fail the test.
  return platform::Calendar(timeZone)
      .date({.year = year, .month = month, .day = day, .hour = hour, .minute = minute, .second = second})
      .value();
}

// Moscow keeps three hours ahead of UTC all year, so its days and UTC's differ.
class UserDefaultsServiceTest : public testing::SdkTest {
protected:
  UserDefaultsService makeService() const {
    return UserDefaultsService(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
  }

  // The override lives as long as the fixture, so TimeZone::current() in every test is Moscow.
  // Example: 23:59:59 local on 31 December is 20:59:59 UTC, so a check by UTC days would still see
  // the same day one second later and the midnight tests would fail.
  testing::CurrentTimeZoneOverride moscow{zone("Europe/Moscow")};
};

TEST_F(UserDefaultsServiceTest, AFreshInstallHoldsNothing) {
  const UserDefaultsService service = makeService();
  EXPECT_EQ(service.loadRemoteConfig(), std::nullopt);
  EXPECT_EQ(service.loginAuthType(), std::nullopt);
  EXPECT_FALSE(service.appTokenHasCalled());
}

TEST_F(UserDefaultsServiceTest, AConfigurationCountsFromLocalMidnightToTheNextOne) {
  const platform::TimeZone local = platform::TimeZone::current();
  // Saving at exactly local midnight places the entry at the very start of its day.
  clock.setWallTime(localTime(local, 2024, 3, 10, 0, 0, 0));
  UserDefaultsService service = makeService();
  service.saveRemoteConfig(sampleConfig());

  // The last second of the same local day still counts as fresh.
  clock.setWallTime(localTime(local, 2024, 3, 10, 23, 59, 59));
  EXPECT_EQ(service.loadRemoteConfig(), sampleConfig());

  // One second later is 00:00:00 on 11 March, a new local day, so the entry is stale.
  clock.advance(1);
  EXPECT_EQ(service.loadRemoteConfig(), std::nullopt);
}

TEST_F(UserDefaultsServiceTest, AConfigurationStoredJustBeforeMidnightIsStaleJustAfter) {
  const platform::TimeZone local = platform::TimeZone::current();
  clock.setWallTime(localTime(local, 2024, 12, 31, 23, 59, 59));
  UserDefaultsService service = makeService();
  service.saveRemoteConfig(sampleConfig());
  EXPECT_EQ(service.loadRemoteConfig(), sampleConfig());

  // One second takes the clock past local midnight into the new year.
  clock.advance(1);

  EXPECT_EQ(service.loadRemoteConfig(), std::nullopt);
  // The stale entry stays until the next save overwrites it.
  EXPECT_TRUE(platform::UserDefaults::standard()->dataForKey(remoteConfigKey).has_value());
}

TEST_F(UserDefaultsServiceTest, TheCacheSurvivesARelaunch) {
  // The service is a temporary, so the save must reach the store itself and not only the instance.
  makeService().saveRemoteConfig(sampleConfig());

  relaunch();

  EXPECT_EQ(makeService().loadRemoteConfig(), sampleConfig());
}

TEST_F(UserDefaultsServiceTest, StoresTheDateAsSecondsSinceTheReferenceDateBesideTheConfiguration) {
  // The half second checks that fractional seconds are stored rather than truncated.
  clock.setWallTime(Date::fromTimeIntervalSinceReferenceDate(750000000.5));
  makeService().saveRemoteConfig(sampleConfig());

  const auto data = platform::UserDefaults::standard()->dataForKey(remoteConfigKey);
  ASSERT_TRUE(data);
  const auto json = platform::JSONSerialization::jsonObject(*data);
  ASSERT_TRUE(json);
  // The date is a JSON number of seconds, not a text.
  EXPECT_EQ(json.value()["date"], platform::Json(750000000.5));
  // The configuration's encoded form sits under info, with the update time still the text "900".
  EXPECT_EQ(json.value()["info"]["updateTimeAppToken"], platform::Json("900"));
}

TEST_F(UserDefaultsServiceTest, AnEntryThatDoesNotDecodeOrLacksItsConfigurationCountsAsNoCache) {
  // Today's timestamp keeps these entries from being stale, so only their shape can make them
  // fail.
  const std::string today = std::to_string(Date().timeIntervalSinceReferenceDate());
  // The cases are: no info, a null info, no date, a date that is text, bytes that are not JSON,
  // and an array at the top level.
  for (const std::string& stored : std::vector<std::string>{
           R"({"date": )" + today + "}",
           R"({"date": )" + today + R"(, "info": null})",
           R"({"info": {"openIn": "webview"}})",
           R"({"date": "today", "info": {}})",
           "not json",
           "[]",
       }) {
    platform::UserDefaults::standard()->set(platform::Data::fromString(stored), remoteConfigKey);
    EXPECT_EQ(makeService().loadRemoteConfig(), std::nullopt) << stored;
  }
  // A value of the wrong kind under the key (text rather than data) also counts as no cache.
  platform::UserDefaults::standard()->set(std::string("a text, not data"), remoteConfigKey);
  EXPECT_EQ(makeService().loadRemoteConfig(), std::nullopt);
}

TEST_F(UserDefaultsServiceTest, AStoredConfigurationThatIsNoObjectStillCountsWithItsDefaults) {
  const std::string today = std::to_string(Date().timeIntervalSinceReferenceDate());
  // An info that is an array rather than an object still loads, and yields the defaults an empty
  // object decodes to.
  platform::UserDefaults::standard()->set(platform::Data::fromString(R"({"date": )" + today + R"(, "info": []})"),
                                          remoteConfigKey);
  EXPECT_EQ(makeService().loadRemoteConfig(), testing::decodedRemoteConfig("{}"));
}

TEST_F(UserDefaultsServiceTest, KeepsTheLoginRouteAndTheAppTokenFlag) {
  UserDefaultsService service = makeService();
  // Each route must round-trip and be stored under loginWithAuthType as its raw value.
  for (const LoginAuthType type :
       {LoginAuthType::app2app, LoginAuthType::oidc2app, LoginAuthType::app2web, LoginAuthType::morvikID}) {
    service.saveLoginAuthType(type);
    EXPECT_EQ(platform::UserDefaults::standard()->stringForKey("loginWithAuthType"), rawValue(type));
    EXPECT_EQ(service.loginAuthType(), type);
  }
  service.setAppTokenHasCalled(true);
  EXPECT_TRUE(service.appTokenHasCalled());
  EXPECT_TRUE(platform::UserDefaults::standard()->boolForKey("morvikidapptokenhas_called"));

  relaunch();

  // The last route saved, morvikID, is the one that survives the relaunch.
  EXPECT_EQ(makeService().loginAuthType(), LoginAuthType::morvikID);
  EXPECT_TRUE(makeService().appTokenHasCalled());
}

TEST_F(UserDefaultsServiceTest, AStoredRouteNameIsMatchedExactly) {
  // Only a text equal to a raw value maps to a route. This one is not matched loosely, so it reads
  // as no route.
  platform::UserDefaults::standard()->set(std::string("App2App"), "loginWithAuthType");
  EXPECT_EQ(makeService().loginAuthType(), std::nullopt);
}

}  // namespace
}  // namespace morvik
