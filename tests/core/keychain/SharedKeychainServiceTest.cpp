/*
 * Tests SharedKeychainService's readers of the app-token, session and personalized-button records
 * against a real KeychainWrapper in the shared group. Records are written as an encoded model, as
 * raw bytes, or by another application of the team, then read back through the service. storedJson
 * parses what sits in the keychain so tests can check the JSON form a record takes. A record that
 * does not decode reads as nullopt.
 */
#include "core/keychain/SharedKeychainService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/keychain/KeychainWrapper.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "tests/core/keychain/KeychainTesting.h"

namespace morvik {
namespace {

using platform::Data;
using platform::Json;

constexpr const char* appTokenKey = "morvik_id_app_token";
constexpr const char* sessionIdKey = "morvik_id_session_id";

// value() makes an encoding failure fail the test at once.
template <typename Record>
Data encoded(const Record& record) {
  return platform::JSONEncoder().encode(record).value();
}

// Reports a missing or non-JSON record as a test failure but still returns a value (a null Json),
// so later checks fail instead of crashing.
Json storedJson(KeychainWrapperProtocol& keychain, const char* key) {
  const auto data = keychain.read(key);
  EXPECT_TRUE(data);
  const auto json = data ? platform::JSONSerialization::jsonObject(*data)
                         : platform::Result<Json, platform::JSONSerializationError>::failure({});
  EXPECT_TRUE(json);
  return json ? json.value() : Json();
}

class SharedKeychainServiceTest : public testing::KeychainTest {
protected:
  // The service is given the same shared pointer, and the first test checks it hands that pointer
  // back.
  std::shared_ptr<KeychainWrapperProtocol> keychain = std::make_shared<KeychainWrapper>();
  SharedKeychainService service{keychain};
};

TEST_F(SharedKeychainServiceTest, ReadsNothingWhenNoRecordWasSaved) {
  EXPECT_EQ(service.getAppToken(), std::nullopt);
  EXPECT_EQ(service.getSessionId(), std::nullopt);
  EXPECT_EQ(service.getPersonalizedButtonData(), std::nullopt);
  EXPECT_EQ(service.keychain(), keychain);
}

TEST_F(SharedKeychainServiceTest, AnAppTokenWithoutAuthCodeIsWrittenAndReadWithoutIt) {
  // With authCode unset, the stored record must leave the key out rather than store it as null.
  const AppTokenDataModel token{.appToken = "token-1",
                                .state = "state-1",
                                .authCode = std::nullopt,
                                .dateOfRecieving = 760000000.25,
                                .authType = "app2app"};
  ASSERT_TRUE(keychain->save(encoded(token), appTokenKey));

  EXPECT_EQ(service.getAppToken(), token);
  const Json stored = storedJson(*keychain, appTokenKey);
  EXPECT_FALSE(stored.contains("authCode"));
  // The fractional date is kept as a JSON number.
  EXPECT_EQ(stored["dateOfRecieving"], Json(760000000.25));
}

TEST_F(SharedKeychainServiceTest, ARecordThatDoesNotDecodeCountsAsAbsent) {
  const struct {
    const char* key;
    const char* data;
  } rows[] = {
      {appTokenKey, R"({"appToken": "token-1", "state": "s"})"},
      {appTokenKey, R"({"appToken": 5, "dateOfRecieving": 1})"},
      {appTokenKey, "not json"},
      {appTokenKey, ""},
      {sessionIdKey, R"({"sessionID": "id"})"},
      {sessionIdKey, R"({"sessionID": "id", "expirationDate": "2024-05-01T12:00:00Z"})"},
      {SharedKeychainService::personalizedButtonDataKey.data(), R"({"name": "Ivan I."})"},
  };
  // Each row is saved and then removed, so only one record exists at a time. All three readers are
  // checked, so a bad record under one key cannot show up as another record.
  for (const auto& row : rows) {
    ASSERT_TRUE(keychain->save(Data::fromString(row.data), row.key));
    EXPECT_EQ(service.getAppToken(), std::nullopt) << row.data;
    EXPECT_EQ(service.getSessionId(), std::nullopt) << row.data;
    EXPECT_EQ(service.getPersonalizedButtonData(), std::nullopt) << row.data;
    keychain->remove(row.key);
  }
}

TEST_F(SharedKeychainServiceTest, TheSessionRecordIsSavedReadAndDeletedInTheSharedGroup) {
  // The expiration date is given in seconds since 2001, matching the stored number checked below.
  const SessionIdDataModel session{.sessionID = "session-1", .expirationDate = 760000600};
  ASSERT_TRUE(keychain->save(encoded(session), sessionIdKey));

  EXPECT_EQ(service.getSessionId(), session);
  // A plain number of seconds since 2001, not a date text.
  EXPECT_EQ(storedJson(*keychain, sessionIdKey)["expirationDate"], Json(760000600.0));
  // A null result pointer only asks whether the other application finds the item.
  EXPECT_TRUE(otherApplication().copyMatching({{platform::kSecClass, platform::kSecClassGenericPassword},
                                               {platform::kSecAttrAccessGroup, sharedGroup()},
                                               {platform::kSecAttrService, std::string(sessionIdKey)}},
                                              nullptr) == platform::errSecSuccess);

  EXPECT_TRUE(keychain->remove(sessionIdKey));
  EXPECT_EQ(service.getSessionId(), std::nullopt);
}

TEST_F(SharedKeychainServiceTest, ReadsThePersonalizedButtonDataAnotherApplicationWrote) {
  const platform::OSStatus added = otherApplication().add(
      {{platform::kSecClass, platform::kSecClassGenericPassword},
       {platform::kSecAttrAccessGroup, sharedGroup()},
       {platform::kSecAttrService, std::string(SharedKeychainService::personalizedButtonDataKey)},
       {platform::kSecValueData, Data::fromString(R"({"maskedName": "Иван И.", "extra": 1})")}});
  ASSERT_EQ(added, platform::errSecSuccess);

  EXPECT_EQ(service.getPersonalizedButtonData(), PersonalizedButtonData{"Иван И."});
}

TEST_F(SharedKeychainServiceTest, RecordsOutliveARelaunch) {
  // Only the token and date are set, and the other fields keep their defaults.
  const AppTokenDataModel token{.appToken = "token-1", .dateOfRecieving = 760000000};
  keychain->save(encoded(token), appTokenKey);

  relaunch();
  launch();

  // A fresh service over a fresh wrapper after the relaunch reads the record from the store.
  EXPECT_EQ(SharedKeychainService(std::make_shared<KeychainWrapper>()).getAppToken(), token);
}

}  // namespace
}  // namespace morvik
