/*
 * Checks how RemoteConfig is encoded. It covers a round trip through JSONEncoder and JSONDecoder
 * for a configuration with every field set, the exact JSON the encoder writes for chosen members,
 * how absent fields are written, and whether configurations decoded from sample documents come
 * back unchanged after encoding and decoding again. encodedJson turns the encoder's bytes into a
 * generic Json so that single members can be compared.
 */
#include <gtest/gtest.h>

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "tests/core/configuration/RemoteConfigTesting.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Json;

// Every field away from its default, update times included.
RemoteConfig fullyPopulatedConfig() {
  // "Blocked-Client" keeps its capitals on purpose: the encoded blackList holds it lower-cased, as
  // the second test checks. The update time 0 for client-b shows that a zero is still written.
  return RemoteConfig::make(
      {{"Blocked-Client"}},
      FeatureToggles{.isWebViewEnabledFlag = true,
                     .isOIDC2AppEnabledFlag = false,
                     .isSessionIdEnabledFlag = true,
                     .isMorvikIDAppTokenEnabledFlag = true,
                     .isApp2AppDialogEnabledFlag = true},
      VersionRestrictions{.current = "2.4.0", .warning = "2.0.0", .criticalList = {{"1.0.0"}}}, {"vornid"},
      MVKOpenInType::webView, {{"partner.example"}}, "https://auth.partner-stand.example/authorize.do",
      {{"client-a", "https://a.example/auth?from=sdk"}}, 3600, {{"client-a", 600}, {"client-b", 0}}, {"Client-C"});
}

Json encodedJson(const RemoteConfig& config) {
  // EXPECT rather than ASSERT, since ASSERT cannot be used in a function returning a value. On
  // failure a default Json is returned and the caller's comparisons fail.
  auto data = platform::JSONEncoder().encode(config);
  EXPECT_TRUE(data);
  auto json = platform::JSONSerialization::jsonObject(data.value());
  EXPECT_TRUE(json);
  return json ? json.value() : Json();
}

class RemoteConfigEncodingTest : public testing::SdkTest {};

TEST_F(RemoteConfigEncodingTest, AFullyPopulatedConfigurationSurvivesEncodingAndDecoding) {
  const RemoteConfig config = fullyPopulatedConfig();
  const auto data = platform::JSONEncoder().encode(config);
  ASSERT_TRUE(data);

  const auto decoded = platform::JSONDecoder().decode<RemoteConfig>(data.value());

  ASSERT_TRUE(decoded);
  // Equality of the whole configuration, so any field the encoder drops or changes fails here.
  EXPECT_EQ(decoded.value(), config);
}

TEST_F(RemoteConfigEncodingTest, WritesUpdateTimesAsTheServerDoesAsDecimalDigitStrings) {
  const Json json = encodedJson(fullyPopulatedConfig());

  // Update times go out as decimal digit strings, not JSON numbers: 3600 becomes "3600" and 0
  // becomes "0".
  EXPECT_EQ(json["updateTimeAppToken"], Json("3600"));
  EXPECT_EQ(json["updateTimeAppTokenMap"], (Json{{"client-a", "600"}, {"client-b", "0"}}));
  EXPECT_EQ(json["versions"],
            (Json{{"sdk_ios_check", {{"current", "2.4.0"}, {"warning", "2.0.0"}, {"error", Json::array({"1.0.0"})}}}}));
  EXPECT_EQ(json["openIn"], Json("webview"));
  EXPECT_EQ(json["blackList"], Json::array({"blocked-client"}));
  // A false switch is still written as false, not left out.
  EXPECT_EQ(json["toggles"]["morvikIDOIDC2AppEnabled"], Json(false));
}

TEST_F(RemoteConfigEncodingTest, AbsentListsAreWrittenAsNullAndAbsentUpdateTimeAndVersionsAreLeftOut) {
  // Every optional argument is absent; the empty braces give an empty update-time map, written as
  // {}.
  const Json json = encodedJson(RemoteConfig::make(std::nullopt, std::nullopt, std::nullopt, {}, MVKOpenInType::browser,
                                                   std::nullopt, std::nullopt, {}, std::nullopt, {}, {}));

  EXPECT_TRUE(json.contains("blackList") && json["blackList"].is_null());
  EXPECT_TRUE(json.contains("hostWhiteList") && json["hostWhiteList"].is_null());
  EXPECT_FALSE(json.contains("updateTimeAppToken"));
  EXPECT_FALSE(json.contains("versions"));
  EXPECT_EQ(json["updateTimeAppTokenMap"], Json::object());
  EXPECT_EQ(json["openIn"], Json("browser"));
}

// Whatever the decoder makes of a document, the cache gives back unchanged.
TEST_F(RemoteConfigEncodingTest, EveryDecodedConfigurationSurvivesTheCacheForm) {
  // Signed update times, a non-numeric one, and client keys that differ only in capitals test that
  // whatever the decoder keeps, the encoder writes in a form the decoder reads back the same.
  for (const char* document : {
           "{}",
           R"({"blackList": ["A"], "hostWhiteList": [], "versions": {"sdk_ios_check": {}}})",
           R"({"updateTimeAppToken": "-5", "updateTimeAppTokenMap": {"X": "+7", "y": "no"}})",
           R"({"oidcUrlMap": {"K": "https://k.example", "k": "ftp://k.example"}, "openIn": "webview"})",
       }) {
    const RemoteConfig decoded = testing::decodedRemoteConfig(document);
    const auto data = platform::JSONEncoder().encode(decoded);
    ASSERT_TRUE(data);
    // The second decode reads the encoder's own text, so this checks that the encoder's form reads
    // back unchanged.
    EXPECT_EQ(testing::decodedRemoteConfig(data->stringView()), decoded) << document;
  }
}

}  // namespace
}  // namespace morvik
