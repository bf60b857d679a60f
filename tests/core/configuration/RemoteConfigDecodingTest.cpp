/*
 * Tests decoding of the remote configuration JSON into RemoteConfig. Any JSON value decodes, and
 * each top-level key falls back to its own default when it is missing, null or of the wrong type;
 * only text that is not JSON fails. Client identifiers are lower-cased, with fixed rules when keys
 * collide; URLs are checked for an http or https scheme; update times come from decimal strings;
 * and when a key repeats, the last one counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/configuration/RemoteConfig.h"
#include "core/resources/StringTable.h"
#include "core/settings/StaticStorage.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "tests/core/configuration/RemoteConfigTesting.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using testing::decodedRemoteConfig;

// Shows every rule at once: mixed-case client ids, times written as strings, an ignored Android
// entry and an unknown key that must not upset decoding.
constexpr std::string_view fullDocument = R"({
  "blackList": ["Blocked-Client", "other"],
  "toggles": {"morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false,
              "morvikIDSessionIdEnabled": true, "morvikIDAppTokenEnabled": true,
              "app2appDialogEnabled": true},
  "versions": {"sdk_ios_check": {"current": "2.4.0", "warning": "2.0.0", "error": ["1.0.0", "1.1.0"]},
               "sdk_android_check": {"current": "9.9.9"}},
  "dynamicVORNSchemasList": ["vornid", "morvikbankid"],
  "openIn": "webview",
  "hostWhiteList": ["partner.example", "Help.Partner.example"],
  "morvikIDOidcWebUrl": "https://auth.partner-stand.example/authorize.do",
  "oidcUrlMap": {"Client-A": "https://a.example/auth", "client-b": "http://b.example/auth"},
  "updateTimeAppToken": "3600",
  "updateTimeAppTokenMap": {"Client-A": "600", "client-b": "1200"},
  "app2appDialogList": ["client-a", "Client-C"],
  "somethingNew": {"ignored": true}
})";

// The decoded form of fullDocument: blacklist and map keys lower-cased, times turned into ints,
// while the host list and the dialog list keep their case.
RemoteConfig fullConfig() {
  return RemoteConfig::make(
      {{"blocked-client", "other"}},
      FeatureToggles{.isWebViewEnabledFlag = true,
                     .isOIDC2AppEnabledFlag = false,
                     .isSessionIdEnabledFlag = true,
                     .isMorvikIDAppTokenEnabledFlag = true,
                     .isApp2AppDialogEnabledFlag = true},
      VersionRestrictions{.current = "2.4.0", .warning = "2.0.0", .criticalList = {{"1.0.0", "1.1.0"}}},
      {"vornid", "morvikbankid"}, MVKOpenInType::webView, {{"partner.example", "Help.Partner.example"}},
      "https://auth.partner-stand.example/authorize.do",
      {{"client-a", "https://a.example/auth"}, {"client-b", "http://b.example/auth"}}, 3600,
      {{"client-a", 600}, {"client-b", 1200}}, {"client-a", "Client-C"});
}

// The fallback page URL comes from the string table, so tests compare against it rather than a
// literal.
const std::string& defaultPage() { return StringTable::text(StringTable::Plain::networkUrlsPromOidcWebPage); }

class RemoteConfigDecodingTest : public testing::SdkTest {};

TEST_F(RemoteConfigDecodingTest, ReadsEveryKeyOfAFullDocument) {
  EXPECT_EQ(decodedRemoteConfig(fullDocument), fullConfig());
}

TEST_F(RemoteConfigDecodingTest, AnEmptyObjectOrAnyOtherJsonValueGivesTheDefaultOfEveryField) {
  // Arrays, null and scalars are treated like an empty object, not as errors, and so is an array
  // holding a valid object.
  for (const char* document : {"{}", "[]", "[{\"openIn\": \"webview\"}]", "null", "\"webview\"", "42", "true"}) {
    const RemoteConfig config = decodedRemoteConfig(document);
    EXPECT_EQ(config, StaticStorage::defaultRemoteConfig()) << document;
    EXPECT_EQ(config.morvikIDOidcWebUrl, defaultPage()) << document;
  }
}

// Truncated text is no JSON at all, the one case where decoding fails.
TEST_F(RemoteConfigDecodingTest, TextThatIsNoJsonFails) {
  EXPECT_FALSE(platform::JSONDecoder().decode<RemoteConfig>(platform::Data::fromString("{\"openIn\":")));
}

// Each row spoils one key of the full document; only that field falls back.
TEST_F(RemoteConfigDecodingTest, AKeyThatIsMissingNullOrOfTheWrongTypeFallsBackAlone) {
  const struct {
    const char* key;
    std::optional<const char*> replacement;  // nil removes the key
    // Undoes the change that spoiling the key causes, turning fullConfig into the expected result.
    std::function<void(RemoteConfig&)> fallBack;
  } rows[] = {
      {"blackList", std::nullopt, [](RemoteConfig& c) { c.usersBlacklist.reset(); }},
      {"blackList", "\"blocked-client\"", [](RemoteConfig& c) { c.usersBlacklist.reset(); }},
      {"blackList", R"(["blocked-client", 7])", [](RemoteConfig& c) { c.usersBlacklist.reset(); }},
      {"toggles", "null", [](RemoteConfig& c) { c.featureToggles = {}; }},
      {"toggles", "true", [](RemoteConfig& c) { c.featureToggles = {}; }},
      {"versions", "[]", [](RemoteConfig& c) { c.versionRestrictions.reset(); }},
      {"versions", R"({"sdk_android_check": {}})", [](RemoteConfig& c) { c.versionRestrictions.reset(); }},
      {"versions", R"({"sdk_ios_check": null})", [](RemoteConfig& c) { c.versionRestrictions.reset(); }},
      {"versions", R"({"sdk_ios_check": {"current": 240}})", [](RemoteConfig& c) { c.versionRestrictions.reset(); }},
      {"dynamicVORNSchemasList", "\"vornid\"", [](RemoteConfig& c) { c.dynamicVORNSchemasList.clear(); }},
      {"openIn", "1", [](RemoteConfig& c) { c.openInType = MVKOpenInType::browser; }},
      {"openIn", std::nullopt, [](RemoteConfig& c) { c.openInType = MVKOpenInType::browser; }},
      {"hostWhiteList", R"({"partner.example": true})", [](RemoteConfig& c) { c.hostsWhiteList.reset(); }},
      {"morvikIDOidcWebUrl", "42", [](RemoteConfig& c) { c.morvikIDOidcWebUrl = defaultPage(); }},
      {"morvikIDOidcWebUrl", "null", [](RemoteConfig& c) { c.morvikIDOidcWebUrl = defaultPage(); }},
      {"oidcUrlMap", R"(["https://a.example/auth"])", [](RemoteConfig& c) { c.clientAuthorizationUrls.clear(); }},
      // One value that is no text spoils the whole map, as a map of texts cannot be read.
      {"oidcUrlMap", R"({"client-a": "https://a.example/auth", "client-b": 1})",
       [](RemoteConfig& c) { c.clientAuthorizationUrls.clear(); }},
      {"updateTimeAppToken", "3600", [](RemoteConfig& c) { c.updateTimeAppToken.reset(); }},
      {"updateTimeAppToken", std::nullopt, [](RemoteConfig& c) { c.updateTimeAppToken.reset(); }},
      {"updateTimeAppTokenMap", R"({"client-a": 600})", [](RemoteConfig& c) { c.updateTimeAppTokenMap.clear(); }},
      {"app2appDialogList", "null", [](RemoteConfig& c) { c.app2AppDialogList.clear(); }},
      {"app2appDialogList", R"([["client-a"]])", [](RemoteConfig& c) { c.app2AppDialogList.clear(); }},
  };
  const auto full = platform::JSONSerialization::jsonObject(platform::Data::fromString(fullDocument));
  ASSERT_TRUE(full);
  for (const auto& row : rows) {
    // A fresh copy for each row, so only one key is ever spoiled at a time.
    platform::Json document = full.value();
    if (row.replacement) {
      // Fragments are allowed because most replacements are bare scalars, not objects.
      const auto value = platform::JSONSerialization::jsonObject(platform::Data::fromString(*row.replacement),
                                                                 {.fragmentsAllowed = true});
      ASSERT_TRUE(value) << *row.replacement;
      document[row.key] = value.value();
    } else {
      document.erase(row.key);
    }
    RemoteConfig expected = fullConfig();
    row.fallBack(expected);

    const auto decoded = platform::JSONDecoder().decode<RemoteConfig>(document);

    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value(), expected) << row.key << " = " << row.replacement.value_or("(missing)");
  }
}

// Missing one toggle, or having one that is not a bool, drops all five to the defaults.
TEST_F(RemoteConfigDecodingTest, TogglesAreTakenWholeOrNotAtAll) {
  const RemoteConfig fourOfFive = decodedRemoteConfig(R"({"toggles": {
      "morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false,
      "morvikIDSessionIdEnabled": true, "morvikIDAppTokenEnabled": true}})");
  const RemoteConfig oneNotBool = decodedRemoteConfig(R"({"toggles": {
      "morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false, "morvikIDSessionIdEnabled": true,
      "morvikIDAppTokenEnabled": true, "app2appDialogEnabled": 1}})");

  EXPECT_EQ(fourOfFive.featureToggles, FeatureToggles{});
  EXPECT_EQ(oneNotBool.featureToggles, FeatureToggles{});
  // The default has OIDC2App on, unlike the documents above, so equality with FeatureToggles{}
  // proves the fallback.
  EXPECT_TRUE(FeatureToggles{}.isOIDC2AppEnabledFlag);
}

TEST_F(RemoteConfigDecodingTest, ClientIdentifiersAreKeptLowerCased) {
  const RemoteConfig config = decodedRemoteConfig(R"({
    "blackList": ["ABC-Client", "ÄRGER"],
    "oidcUrlMap": {"Client-One": "https://one.example"},
    "updateTimeAppTokenMap": {"Client-One": "60"},
    "app2appDialogList": ["Client-One"]})");

  // Lower-casing covers non-ASCII letters too: "ÄRGER" becomes "ärger".
  EXPECT_EQ(config.usersBlacklist, (std::vector<std::string>{"abc-client", "ärger"}));
  EXPECT_EQ(config.clientAuthorizationUrls,
            (std::map<std::string, std::string>{{"client-one", "https://one.example"}}));
  EXPECT_EQ(config.updateTimeAppTokenMap, (std::map<std::string, int>{{"client-one", 60}}));
  // The dialog list is compared exactly, as it came.
  EXPECT_EQ(config.app2AppDialogList, (std::vector<std::string>{"Client-One"}));
}

// When keys collide after lower-casing, a key already in lower case wins; otherwise the first in
// byte order does, where upper case sorts first, so "CLIENT" beats "Client" and "cLIENT", giving
// upper.example and 2.
TEST_F(RemoteConfigDecodingTest, KeysThatLowerCaseAlikeKeepTheLowerCaseOneElseTheFirstInSortedOrder) {
  const RemoteConfig withLowerCase = decodedRemoteConfig(R"({
    "oidcUrlMap": {"CLIENT": "https://upper.example", "client": "https://lower.example",
                   "Client": "https://mixed.example"},
    "updateTimeAppTokenMap": {"client": "1", "CLIENT": "2", "Client": "3"}})");
  const RemoteConfig withoutLowerCase = decodedRemoteConfig(R"({
    "oidcUrlMap": {"Client": "https://mixed.example", "CLIENT": "https://upper.example"},
    "updateTimeAppTokenMap": {"cLIENT": "4", "Client": "3", "CLIENT": "2"}})");

  EXPECT_EQ(withLowerCase.clientAuthorizationUrls,
            (std::map<std::string, std::string>{{"client", "https://lower.example"}}));
  EXPECT_EQ(withLowerCase.updateTimeAppTokenMap, (std::map<std::string, int>{{"client", 1}}));
  EXPECT_EQ(withoutLowerCase.clientAuthorizationUrls,
            (std::map<std::string, std::string>{{"client", "https://upper.example"}}));
  EXPECT_EQ(withoutLowerCase.updateTimeAppTokenMap, (std::map<std::string, int>{{"client", 2}}));
}

// The scheme must be exactly http or https in lower case and followed by "://", the host may not
// hold a space, and a rejected page falls back to the default page.
TEST_F(RemoteConfigDecodingTest, ThePageUrlMustBeAnHttpOrHttpsUrlWrittenInLowerCase) {
  const struct {
    const char* page;
    bool kept;
  } rows[] = {
      {"https://auth.example/authorize.do", true},
      {"http://auth.example:8080/authorize.do?x=1", true},
      {"ftp://auth.example/authorize.do", false},
      {"HTTPS://auth.example/authorize.do", false},
      {"Http://auth.example/authorize.do", false},
      {"https:auth.example", false},
      {"auth.example/authorize.do", false},
      {"https://auth example/", false},
      {"", false},
  };
  for (const auto& row : rows) {
    const std::string document = std::string(R"({"morvikIDOidcWebUrl": ")") + row.page + "\"}";
    EXPECT_EQ(RemoteConfig::isValidUrl(row.page), row.kept) << row.page;
    EXPECT_EQ(decodedRemoteConfig(document).morvikIDOidcWebUrl, row.kept ? row.page : defaultPage()) << row.page;
  }
}

// A text value that is no valid URL drops only its own entry, unlike a non-text value, which
// empties the map.
TEST_F(RemoteConfigDecodingTest, TheUrlMapKeepsOnlyHttpAndHttpsUrls) {
  const RemoteConfig config = decodedRemoteConfig(R"({"oidcUrlMap": {
    "good": "https://good.example/auth", "plain": "http://plain.example", "ftp": "ftp://files.example",
    "words": "not a link", "capital": "HTTPS://capital.example", "empty": ""}})");

  EXPECT_EQ(config.clientAuthorizationUrls, (std::map<std::string, std::string>{{"good", "https://good.example/auth"},
                                                                                {"plain", "http://plain.example"}}));
}

// One optional sign and any leading zeros are accepted; empty text, spaces, decimals, a sign
// alone, a second sign and a value too large for an int give no time.
TEST_F(RemoteConfigDecodingTest, UpdateTimesAreReadFromDecimalDigitStringsOnly) {
  const struct {
    const char* value;
    std::optional<int> time;
  } rows[] = {
      {"\"3600\"", 3600},
      {"\"0\"", 0},
      {"\"007\"", 7},
      {"\"+15\"", 15},
      {"\"-15\"", -15},
      {"\"\"", std::nullopt},
      {"\"12a\"", std::nullopt},
      {"\" 12\"", std::nullopt},
      {"\"1.5\"", std::nullopt},
      {"\"+\"", std::nullopt},
      {"\"+-1\"", std::nullopt},
      {"\"99999999999999999999\"", std::nullopt},
      {"3600", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& row : rows) {
    const std::string single = std::string(R"({"updateTimeAppToken": )") + row.value + "}";
    EXPECT_EQ(decodedRemoteConfig(single).updateTimeAppToken, row.time) << row.value;
  }
  // In the map a bad string drops only its entry, and the surviving keys are lower-cased.
  const RemoteConfig mapped = decodedRemoteConfig(R"({"updateTimeAppTokenMap": {
    "Client-A": "600", "client-b": "", "client-c": "ten", "client-d": "1200"}})");
  EXPECT_EQ(mapped.updateTimeAppTokenMap, (std::map<std::string, int>{{"client-a", 600}, {"client-d", 1200}}));
}

// Matching is case-sensitive, and every other word, "WebView" included, falls back to the browser.
TEST_F(RemoteConfigDecodingTest, OpenInMatchesItsTwoWordsExactly) {
  EXPECT_EQ(decodedRemoteConfig(R"({"openIn": "webview"})").openInType, MVKOpenInType::webView);
  EXPECT_EQ(decodedRemoteConfig(R"({"openIn": "browser"})").openInType, MVKOpenInType::browser);
  EXPECT_EQ(decodedRemoteConfig(R"({"openIn": "WebView"})").openInType, MVKOpenInType::browser);
  EXPECT_EQ(decodedRemoteConfig(R"({"openIn": "safari"})").openInType, MVKOpenInType::browser);
}

// The last duplicate wins even when it is invalid: "openIn": 1 gives browser, "warning": null
// leaves no warning, and the array for client-b empties the whole map.
TEST_F(RemoteConfigDecodingTest, OfEqualKeysTheLastCountsAtEveryLevel) {
  const RemoteConfig config = decodedRemoteConfig(R"({
    "openIn": "webview", "openIn": 1,
    "morvikIDOidcWebUrl": 42, "morvikIDOidcWebUrl": "https://a.example/auth",
    "toggles": {"morvikIDWebViewEnabled": 1, "morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false,
                "morvikIDSessionIdEnabled": true, "morvikIDAppTokenEnabled": true, "app2appDialogEnabled": true},
    "versions": {"sdk_ios_check": {"current": 1, "current": "2.0.0", "warning": "1.0.0", "warning": null}},
    "oidcUrlMap": {"client-a": 7, "client-a": "https://a.example/auth"},
    "updateTimeAppTokenMap": {"client-b": "60", "client-b": []}})");

  EXPECT_EQ(config.openInType, MVKOpenInType::browser);
  EXPECT_EQ(config.morvikIDOidcWebUrl, "https://a.example/auth");
  EXPECT_EQ(config.featureToggles, (FeatureToggles{.isWebViewEnabledFlag = true,
                                                   .isOIDC2AppEnabledFlag = false,
                                                   .isSessionIdEnabledFlag = true,
                                                   .isMorvikIDAppTokenEnabledFlag = true,
                                                   .isApp2AppDialogEnabledFlag = true}));
  EXPECT_EQ(config.versionRestrictions, (VersionRestrictions{.current = "2.0.0"}));
  EXPECT_EQ(config.clientAuthorizationUrls,
            (std::map<std::string, std::string>{{"client-a", "https://a.example/auth"}}));
  EXPECT_TRUE(config.updateTimeAppTokenMap.empty());
}

// Each of current, warning and the critical list is optional, and an empty iOS entry gives empty
// restrictions rather than none.
TEST_F(RemoteConfigDecodingTest, VersionRestrictionsMayLackAnyOfTheirValues) {
  const RemoteConfig config = decodedRemoteConfig(R"({"versions": {"sdk_ios_check": {"warning": "2.0.0"}}})");
  EXPECT_EQ(config.versionRestrictions, (VersionRestrictions{.warning = "2.0.0"}));
  EXPECT_EQ(decodedRemoteConfig(R"({"versions": {"sdk_ios_check": {}}})").versionRestrictions, VersionRestrictions{});
}

}  // namespace
}  // namespace morvik
