// The SDK reads the remote configuration in one pass from the parser's
// events; the tree decoder it replaced reads the same rules member by member
// from a value. Here the two must agree, on edge documents and on many
// generated ones, from text and from a value alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "tests/core/configuration/RemoteConfigDocuments.h"
#include "tests/core/configuration/RemoteConfigTesting.h"
#include "tests/core/configuration/RemoteConfigTreeDecoder.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::Data;
using platform::Json;
using platform::JSONDecoder;

// Where the one-pass reader and the tree decoder part on a text, or "".
std::string disagreement(std::string_view text) {
  // All three reads below start from these same bytes, so any difference comes from the readers
  // and not from the input.
  const Data data = Data::fromString(text);
  // The generic value parse decides which case applies: if it fails, the text is no JSON and only
  // the failures are compared; if it succeeds, the decoded configurations are compared.
  const auto tree = JSONDecoder().decode<Json>(data);
  const auto fromText = JSONDecoder().decode<RemoteConfig>(data);
  // On text that is no JSON, the one-pass reader must fail as well, and its error must compare
  // equal to the value parser's. A success or a different error is reported as a disagreement.
  if (!tree) {
    if (fromText) return "read text that is no JSON";
    if (!(fromText.error() == tree.error())) return "failed otherwise: " + fromText.error().description();
    return "";
  }
  // remoteConfigFromTree returns a RemoteConfig, not a result, so the tree side gives some
  // configuration for any JSON at all. That is why a top-level array, null or number must also
  // decode here.
  if (!fromText) return "failed on JSON: " + fromText.error().description();
  // The tree decoder's configuration is the reference that the other two reads are held to.
  const RemoteConfig expected = testing::remoteConfigFromTree(tree.value());
  if (!(fromText.value() == expected)) {
    return "from text " + ::testing::PrintToString(fromText.value()) + "\n  tree gives " +
           ::testing::PrintToString(expected);
  }
  // A second entry point decodes the value the parser already built rather than the bytes, and it
  // is held to the same expected configuration.
  const auto fromValue = JSONDecoder().decode<RemoteConfig>(tree.value());
  // With no value to print on failure, the message says "a failure" in its place.
  if (!fromValue || !(fromValue.value() == expected)) {
    return "from the value " + (fromValue ? ::testing::PrintToString(fromValue.value()) : "a failure") +
           "\n  tree gives " + ::testing::PrintToString(expected);
  }
  // The empty string means agreement, which both tests compare against.
  return "";
}

// Reads a decimal count or seed from the environment, or gives the fallback when the variable is
// unset. strtoull yields 0 for a value with no leading digits, so a variable set to "abc" gives 0
// rather than the fallback.
std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
}

class RemoteConfigDifferentialTest : public testing::SdkTest {};

TEST_F(RemoteConfigDifferentialTest, AgreesWithTheTreeDecoderOnEdgeDocuments) {
  using namespace std::string_literals;
  // The document is a std::string so that the row built with the s literal keeps its NUL byte and
  // "junk" tail, and so that the computed 513-bracket nesting can stand beside literal rows.
  const struct {
    const char* what;
    std::string document;
  } rows[] = {
      // The last of equal keys counts, wherever they are.
      {"a text after a non-text under one key",
       R"({"morvikIDOidcWebUrl": 42, "morvikIDOidcWebUrl": "https://a.example"})"},
      {"a non-text after a text under one key", R"({"openIn": "webview", "openIn": null})"},
      {"a list after a spoiled list", R"({"blackList": ["A", 1], "blackList": ["B"]})"},
      {"a client member's text after a non-text",
       R"({"oidcUrlMap": {"a": 1, "a": "https://a.example", "b": "https://b.example"}})"},
      {"a client member's non-text after a text", R"({"updateTimeAppTokenMap": {"a": "1", "a": []}})"},
      {"toggles: a Bool after a non-Bool",
       R"({"toggles": {"morvikIDWebViewEnabled": 1, "morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false,
           "morvikIDSessionIdEnabled": true, "morvikIDAppTokenEnabled": true, "app2appDialogEnabled": true}})"},
      {"toggles: a second object lacks a switch",
       R"({"toggles": {"morvikIDWebViewEnabled": true, "morvikIDOIDC2AppEnabled": false,
           "morvikIDSessionIdEnabled": true, "morvikIDAppTokenEnabled": true, "app2appDialogEnabled": true},
           "toggles": {"morvikIDWebViewEnabled": true}})"},
      {"a second sdk_ios_check that is no object",
       R"({"versions": {"sdk_ios_check": {"current": "1.0"}, "sdk_ios_check": 5}})"},
      {"a restriction's text after a non-text", R"({"versions": {"sdk_ios_check": {"current": 1, "current": "2"}}})"},
      {"a restriction's null after a text", R"({"versions": {"sdk_ios_check": {"warning": "2", "warning": null}}})"},
      // Keys that lower-case alike.
      {"ASCII capitals", R"({"oidcUrlMap": {"CLIENT": "https://u.example", "Client": "https://m.example"}})"},
      {"ASCII, the lower-case one last in sorted order",
       R"({"updateTimeAppTokenMap": {"client": "1", "CLIENT": "2", "cLIENT": "3"}})"},
      {"beyond ASCII", R"({"oidcUrlMap": {"ÄRGER": "https://u.example", "Ärger": "https://m.example"},
                          "updateTimeAppTokenMap": {"ärger": "1", "\u00c4RGER": "2"}})"},
      {"the Kelvin sign and a K", R"({"oidcUrlMap": {"\u212a": "https://kelvin.example", "K": "https://k.example"}})"},
      {"the lower-case one is no URL", R"({"oidcUrlMap": {"K": "https://k.example", "k": "ftp://k.example"}})"},
      {"escaped keys", R"({"open\u0049n": "webview", "oidcUrlMap": {"\u0063lient": "https://c.example"}})"},
      // A bad member of "versions".
      {"sdk_ios_check null", R"({"versions": {"sdk_ios_check": null}})"},
      {"sdk_ios_check an array", R"({"versions": {"sdk_ios_check": []}})"},
      {"a restriction of the wrong type", R"({"versions": {"sdk_ios_check": {"error": ["1", 2]}}})"},
      {"a restriction that is an object", R"({"versions": {"sdk_ios_check": {"current": {"x": "1"}}}})"},
      {"another platform's restrictions spoiled", R"({"versions": {"sdk_ios_check": {}, "sdk_android_check": 5}})"},
      {"sdk_ios_check missing", R"({"versions": {"SDK_IOS_CHECK": {"current": "1"}}})"},
      // A top level that is not an object.
      {"an array holding a configuration", R"([{"openIn": "webview"}])"},
      {"a text", R"("webview")"},
      {"null", "null"},
      {"a number", "42"},
      // Invalid URLs and numbers.
      {"URLs of every kind", R"({"morvikIDOidcWebUrl": "https://auth example/", "oidcUrlMap": {
          "a": "HTTPS://a.example", "b": "https:b.example", "c": "https://", "d": "http://[::1]/", "e": ""}})"},
      {"decimal texts of every kind", R"({"updateTimeAppToken": "2147483648", "updateTimeAppTokenMap": {
          "a": "-2147483648", "b": "+", "c": "٣", "d": "\u0033", "e": " 1", "f": "1.0"}})"},
      {"a number too large for a double", R"({"openIn": "webview", "x": 1e400})"},
      {"a number with a leading zero", R"({"openIn": "webview", "x": 01})"},
      {"numbers at the edges of the integers", R"({"blackList": [18446744073709551615, -9223372036854775809]})"},
      {"a NUL byte after the document", "{\"openIn\": \"webview\"}\0junk"s},
      {"nesting deeper than the reader takes", std::string(513, '[') + std::string(513, ']')},
  };
  // EXPECT rather than ASSERT, so every row is checked and all disagreements show in one run, each
  // labelled with its description and text.
  for (const auto& row : rows) {
    EXPECT_EQ(disagreement(row.document), "") << row.what << "\n  " << row.document;
  }
}

// A debug build (the sanitizers' among them) reads a tenth of the documents
// in about the time. MORVIK_REMOTE_CONFIG_DOCUMENTS and
// MORVIK_REMOTE_CONFIG_SEED make a larger or another run.
#ifdef NDEBUG
constexpr std::uint64_t kGeneratedDocuments = 20000;
#else
// Without NDEBUG the default falls to 2000 documents; either environment variable below can
// override it.
constexpr std::uint64_t kGeneratedDocuments = 2000;
#endif

// Documents come from one seeded generator, so document N of a seed can only be rebuilt by drawing
// the N documents before it.
TEST_F(RemoteConfigDifferentialTest, AgreesWithTheTreeDecoderOnGeneratedDocuments) {
  // Set to 0, or to text strtoull reads as 0, this runs no documents and passes.
  const std::uint64_t count = environmentNumber("MORVIK_REMOTE_CONFIG_DOCUMENTS", kGeneratedDocuments);
  const std::uint64_t seed = environmentNumber("MORVIK_REMOTE_CONFIG_SEED", 20240501);
  testing::RemoteConfigDocuments documents(seed);
  for (std::uint64_t index = 0; index < count; ++index) {
    const std::string document = documents.next();
    const std::string found = disagreement(document);
    // ASSERT stops at the first disagreement, so the index and seed in the message name the exact
    // document to replay.
    ASSERT_EQ(found, "") << "document " << index << " of seed " << seed << ":\n" << document;
  }
}

}  // namespace
}  // namespace morvik
