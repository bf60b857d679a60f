/*
 * Checks the strict and lenient reading rules of KeyedReader by decoding SampleRecord and two
 * local records through JSONDecoder and comparing the failure kind and coding path each rule
 * reports. Most cases start from validSample, which decodes successfully, and change one key with
 * decodeWith, so any failure comes from that key alone. Link shows a record adding its own check
 * after the reads, and Settings shows valueOrDefault and valueOrAbsent falling back instead of
 * failing. Each table row carries its rule name into assertion messages, so one loop covers many
 * cases.
 */
#include "platform/foundation/json/KeyedReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/foundation/json/JSONDecoder.h"
#include "tests/platform/foundation/json/SampleRecord.h"

namespace platform::testing {
namespace {

using Kind = DecodingError::Kind;

// Every required key of SampleRecord holds an accepted value and no optional key is present, so
// decoding this unchanged succeeds. created is the number 0 because dates are read as seconds by
// default, and payload is empty base64 text.
Json validSample() {
  return Json::parse(R"({"name": "n", "count": 1, "enabled": true, "ratio": 0.5,
                         "tint": "DarkBlue", "created": 0, "payload": "", "items": [],
                         "tags": [], "counters": {}})");
}

// Assigning also adds keys the sample lacks, such as note or primary, so the same helper tests
// optional keys.
Result<SampleRecord, DecodingError> decodeWith(const std::string& key, const std::optional<Json>& member) {
  Json json = validSample();
  if (member) {
    json[key] = *member;
  } else {
    json.erase(key);
  }
  return JSONDecoder().decode<SampleRecord>(json);
}

TEST(KeyedReaderTest, EachStrictRuleFailsWithItsKindAndPath) {
  // Each row gives the rule, the key to change, the new value and the expected kind and path.
  // typeMismatch means the JSON type is wrong, such as a string or bool for Int. dataCorrupted
  // means the type fits but the value does not: 1.5 has a fraction, 3000000000 exceeds 2147483647,
  // the largest 32-bit int, and 2^63 exceeds 2^63 - 1, the int64 maximum. A missing key points at
  // the enclosing object ("" at the top), and a bad value points at itself, with [n] for elements
  // and .key for members.
  const struct {
    const char* rule;
    const char* key;
    std::optional<Json> member;  // nullopt: the key is removed
    Kind kind;
    const char* path;
  } rows[] = {
      {"required key missing", "name", std::nullopt, Kind::keyNotFound, ""},
      {"required key null", "name", Json(nullptr), Kind::valueNotFound, "name"},
      {"number for String", "name", Json(5), Kind::typeMismatch, "name"},
      {"string for Int", "count", Json("1"), Kind::typeMismatch, "count"},
      {"bool for Int", "count", Json(true), Kind::typeMismatch, "count"},
      {"1.5 into Int", "count", Json(1.5), Kind::dataCorrupted, "count"},
      {"out of range for a 32-bit Int", "count", Json(3000000000), Kind::dataCorrupted, "count"},
      {"2^63 into a 64-bit Int", "items", Json::parse(R"([{"id": 9223372036854775808}])"), Kind::dataCorrupted,
       "items[0].id"},
      // Read as a double, this rounds to -2^63: it must not pass for Int.min.
      {"-2^63 - 1 into a 64-bit Int", "items", Json::parse(R"([{"id": -9223372036854775809}])"), Kind::dataCorrupted,
       "items[0].id"},
      {"1e300 into Int", "count", Json(1e300), Kind::dataCorrupted, "count"},
      {"1 into Bool", "enabled", Json(1), Kind::typeMismatch, "enabled"},
      {"\"true\" into Bool", "enabled", Json("true"), Kind::typeMismatch, "enabled"},
      {"string into Double", "ratio", Json("0.5"), Kind::typeMismatch, "ratio"},
      {"enum case of other letter case", "tint", Json("darkblue"), Kind::dataCorrupted, "tint"},
      {"enum from a number", "tint", Json(1), Kind::typeMismatch, "tint"},
      {"optional of the wrong type", "note", Json(5), Kind::typeMismatch, "note"},
      {"optional record failing inside", "primary", Json::parse(R"({"label": "x"})"), Kind::keyNotFound, "primary"},
      {"array where an object is expected", "primary", Json::array(), Kind::typeMismatch, "primary"},
      {"array element of the wrong type", "items", Json::parse(R"([{"id": 1}, {"id": "2"}])"), Kind::typeMismatch,
       "items[1].id"},
      {"null array element", "tags", Json::parse(R"(["a", null])"), Kind::valueNotFound, "tags[1]"},
      {"object member of the wrong type", "counters", Json::parse(R"({"a": "1"})"), Kind::typeMismatch, "counters.a"},
      {"text that is not base64 into Data", "payload", Json("@@"), Kind::dataCorrupted, "payload"},
      {"text into Date (seconds by default)", "created", Json("2024-01-01T00:00:00Z"), Kind::typeMismatch, "created"},
  };
  // ASSERT rather than EXPECT, so error() is read only from a failed result.
  for (const auto& row : rows) {
    const auto result = decodeWith(row.key, row.member);
    ASSERT_TRUE(result.isFailure()) << row.rule;
    EXPECT_EQ(result.error().kind, row.kind) << row.rule << ": " << result.error().description();
    EXPECT_EQ(codingPathDescription(result.error().codingPath), row.path) << row.rule;
  }
}

// The accepted side of the same rules: a whole-valued double such as 1.0 or -2e9 reads as Int, an
// integer reads as Double, and unknown keys are ignored. A null or missing optional gives nullopt,
// while an empty string stays a present value.
TEST(KeyedReaderTest, AcceptsWhatTheRulesAllow) {
  EXPECT_EQ(decodeWith("count", Json(1.0))->count, 1);
  EXPECT_EQ(decodeWith("count", Json(-2e9))->count, -2000000000);
  // Exactly the int64 minimum is accepted, while the table row with one less must fail, even
  // though both round to the same double.
  EXPECT_EQ(decodeWith("items", Json::parse(R"([{"id": -9223372036854775808}])"))->items[0].id,
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(decodeWith("ratio", Json(2))->ratio, 2.0);
  EXPECT_EQ(decodeWith("tint", Json("DarkBlue"))->tint, Tint::darkBlue);
  EXPECT_TRUE(decodeWith("unknown", Json::parse(R"({"any": [1, "x"]})")).isSuccess());
  EXPECT_EQ(decodeWith("note", Json(nullptr))->note, std::nullopt);
  EXPECT_EQ(decodeWith("note", std::nullopt)->note, std::nullopt);
  EXPECT_EQ(decodeWith("note", Json(""))->note, std::optional<std::string>(""));
}

// A missing key is reported at the path of the object that lacks it, here the second item, and the
// key's name goes in error().key.
TEST(KeyedReaderTest, KeyNotFoundNamesTheMissingKeyAtTheObjectsPath) {
  const auto result = decodeWith("items", Json::parse(R"([{"id": 1}, {"label": "x"}])"));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.error().kind, Kind::keyNotFound);
  EXPECT_EQ(codingPathDescription(result.error().codingPath), "items[1]");
  EXPECT_EQ(result.error().key, (CodingKey{"id", std::nullopt}));
}

// name is missing and count is a string. SampleRecord::decode reads name first, so its keyNotFound
// is the reported error and the count failure is not.
TEST(KeyedReaderTest, TheFirstFailureInReadingOrderIsReported) {
  Json json = validSample();
  json.erase("name");
  json["count"] = "many";
  const auto result = JSONDecoder().decode<SampleRecord>(json);
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.error().kind, Kind::keyNotFound);
  EXPECT_EQ(result.error().key->stringValue, "name");
}

// A value that is not an object fails the record: arrays and strings give typeMismatch, and null
// gives valueNotFound, as the per-key rules do.
TEST(KeyedReaderTest, AValueThatIsNotAnObjectFailsTheRecord) {
  const JSONDecoder decoder;
  EXPECT_EQ(decoder.decode<SampleItem>(Json::array()).error().kind, Kind::typeMismatch);
  EXPECT_EQ(decoder.decode<SampleItem>(Json("x")).error().kind, Kind::typeMismatch);
  EXPECT_EQ(decoder.decode<SampleItem>(Json(nullptr)).error().kind, Kind::valueNotFound);
}

// A record with its own check after the reads, as records that need one
// non-empty field do.
struct Link {
  std::optional<std::string> web;
  std::optional<std::string> app;

  // Both optional keys are read before the record's own check. fail records a further error and
  // result reports the earliest one, so a mistyped web wins over allFieldsAreEmpty, as the second
  // test case shows.
  static Result<Link, DecodingError> decode(const Decoder& decoder) {
    KeyedReader reader(decoder);
    Link link{.web = reader.optional<std::string>("web"), .app = reader.optional<std::string>("app")};
    // value_or("") treats a missing key and an empty string alike, so {"web": ""} fails the check
    // too.
    if (link.web.value_or("").empty() && link.app.value_or("").empty()) {
      // Building the error from reader.decoder() gives it this record's coding path, which is why
      // the test sees [1] for the second element.
      reader.fail(reader.decoder().error(Kind::dataCorrupted, "allFieldsAreEmpty"));
    }
    return std::move(reader).result(std::move(link));
  }
};

TEST(KeyedReaderTest, ARecordsOwnCheckFailsItButNeverHidesAnEarlierFailure) {
  const JSONDecoder decoder;
  // The first element passes the check, and the empty second object fails it with that element's
  // index as the path.
  const auto empty = decoder.decode<std::vector<Link>>(Json::parse(R"([{"web": "w"}, {}])"));
  ASSERT_TRUE(empty.isFailure());
  EXPECT_EQ(empty.error().debugDescription, "allFieldsAreEmpty");
  EXPECT_EQ(codingPathDescription(empty.error().codingPath), "[1]");

  const auto mistyped = decoder.decode<Link>(Json::parse(R"({"web": 1})"));
  EXPECT_EQ(mistyped.error().kind, Kind::typeMismatch);
}

// A record read leniently, key by key, as remote settings are.
struct Settings {
  std::string title;
  bool flag = false;
  Tint tint = Tint::red;
  std::vector<std::string> hosts;
  std::optional<SampleItem> item;

  // valueOrDefault gives the fallback when a key is missing, null or of the wrong type, and
  // valueOrAbsent gives nullopt in those cases. None of these reads fails the record, so it fails
  // only when the value is not an object.
  static Result<Settings, DecodingError> decode(const Decoder& decoder) {
    KeyedReader reader(decoder);
    Settings settings{.title = reader.valueOrDefault<std::string>("title", "default"),
                      .flag = reader.valueOrDefault("flag", true),
                      .tint = reader.valueOrDefault("tint", Tint::darkBlue),
                      .hosts = reader.valueOrDefault("hosts", std::vector<std::string>{"h"}),
                      .item = reader.valueOrAbsent<SampleItem>("item")};
    return std::move(reader).result(std::move(settings));
  }
};

TEST(KeyedReaderTest, LenientReadsFallBackForMissingNullAndMistypedValues) {
  // Three inputs must give the same fallbacks: no keys, every key null, and every value wrong. The
  // last includes "Red" in the wrong letter case, a hosts array with one bad element, which drops
  // the whole array rather than the element, and an item missing its required id.
  for (const char* text : {R"({})",
                           R"({"title": null, "flag": null, "tint": null, "hosts": null,
                               "item": null})",
                           R"({"title": 1, "flag": "true", "tint": "Red", "hosts": ["a", 2],
                               "item": {"label": "no id"}})"}) {
    const auto settings = JSONDecoder().decode<Settings>(Json::parse(text));
    ASSERT_TRUE(settings.isSuccess()) << text;
    EXPECT_EQ(settings->title, "default") << text;
    EXPECT_TRUE(settings->flag) << text;
    EXPECT_EQ(settings->tint, Tint::darkBlue) << text;
    EXPECT_EQ(settings->hosts, std::vector<std::string>{"h"}) << text;
    EXPECT_EQ(settings->item, std::nullopt) << text;
  }
}

// Valid values win even when empty or false, such as an empty title, false flag and empty hosts.
TEST(KeyedReaderTest, LenientReadsTakeValidValues) {
  const auto settings = JSONDecoder().decode<Settings>(
      Json::parse(R"({"title": "", "flag": false, "tint": "red", "hosts": [], "item": {"id": 7}})"));
  ASSERT_TRUE(settings.isSuccess());
  EXPECT_EQ(settings->title, "");
  EXPECT_FALSE(settings->flag);
  EXPECT_EQ(settings->tint, Tint::red);
  EXPECT_TRUE(settings->hosts.empty());
  EXPECT_EQ(settings->item, (SampleItem{7, std::nullopt}));
}

// Lenience applies per key only; a non-object value still fails with typeMismatch.
TEST(KeyedReaderTest, ALenientRecordStillNeedsAnObject) {
  EXPECT_EQ(JSONDecoder().decode<Settings>(Json::array()).error().kind, Kind::typeMismatch);
}

}  // namespace
}  // namespace platform::testing
