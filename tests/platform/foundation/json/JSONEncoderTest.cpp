/*
 * Checks JSONEncoder output: slash escaping and its opt-out, pretty printing with sorted keys, how
 * absent optionals and explicit nulls are written, both date strategies with JSONDecoder reading
 * dates back, repair of invalid UTF-8, and refusal of numbers JSON cannot hold. Results are
 * compared either as exact text through text() or as parsed values through parsed(), the latter so
 * key order and spacing do not matter.
 */
#include "platform/foundation/json/JSONEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONSerialization.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "tests/platform/foundation/json/SampleRecord.h"

namespace platform::testing {
namespace {

// Flags a failed encode and returns empty text, so the caller's comparison fails instead of
// reading a failed result.
std::string text(const Result<Data, EncodingError>& data) {
  EXPECT_TRUE(data.isSuccess());
  return data ? std::string(data->stringView()) : std::string();
}

Json parsed(const Result<Data, EncodingError>& data) {
  EXPECT_TRUE(data.isSuccess());
  return JSONSerialization::jsonObject(*data, {.fragmentsAllowed = true}).value();
}

TEST(JSONEncoderTest, EscapesSlashesUnlessToldNotTo) {
  const std::map<std::string, std::string> body{{"url", "https://h/p"}};
  JSONEncoder encoder;
  EXPECT_EQ(text(encoder.encode(body)), R"({"url":"https:\/\/h\/p"})");
  encoder.outputFormatting.withoutEscapingSlashes = true;
  EXPECT_EQ(text(encoder.encode(body)), R"({"url":"https://h/p"})");
}

TEST(JSONEncoderTest, SortsKeysAndPrettyPrints) {
  JSONEncoder encoder;
  encoder.outputFormatting = {.prettyPrinted = true, .sortedKeys = true};
  // Pretty output indents by two spaces and puts " : " between key and value.
  EXPECT_EQ(text(encoder.encode(std::map<std::string, int>{{"b", 1}, {"a", 2}})), "{\n  \"a\" : 2,\n  \"b\" : 1\n}");
}

TEST(JSONEncoderTest, LeavesOutAbsentOptionals) {
  const Json json = parsed(JSONEncoder().encode(SampleItem{.id = 3, .label = std::nullopt}));
  EXPECT_EQ(json, Json::parse(R"({"id": 3})"));
}

// A record that writes null on purpose, as some stored records do.
struct Envelope {
  std::string type;
  std::optional<std::string> load;

  // Unlike SampleItem in LeavesOutAbsentOptionals, this record's expected output keeps "load" as
  // null when it is empty, and setNull writes "cleared" as null in both cases.
  Json encode(Encoder& encoder) const {
    KeyedWriter writer(encoder);
    writer.set("type", type);
    writer.set("version", "2");
    writer.set("load", load);
    writer.setNull("cleared");
    // The writer is taken as an rvalue here and must not be used afterwards.
    return std::move(writer).json();
  }
};

TEST(JSONEncoderTest, WritesExplicitNullsWhereARecordAsksForThem) {
  EXPECT_EQ(parsed(JSONEncoder().encode(Envelope{"Hotkey", std::nullopt})),
            Json::parse(R"({"type": "Hotkey", "version": "2", "load": null, "cleared": null})"));
  EXPECT_EQ(parsed(JSONEncoder().encode(Envelope{"Hotkey", "u"})),
            Json::parse(R"({"type": "Hotkey", "version": "2", "load": "u", "cleared": null})"));
}

TEST(JSONEncoderTest, WritesDatesAsSecondsSince2001ByDefault) {
  const Date date = Date::fromTimeIntervalSinceReferenceDate(700000000.25);
  const Result<Data, EncodingError> data = JSONEncoder().encode(std::vector<Date>{date});
  // 700000000.25 seconds past the reference date prints as that number, fraction kept, and decodes
  // back to an equal Date.
  EXPECT_EQ(text(data), "[700000000.25]");
  EXPECT_EQ(JSONDecoder().decode<std::vector<Date>>(*data).value(), std::vector<Date>{date});
}

TEST(JSONEncoderTest, WritesAndReadsISO8601Dates) {
  JSONEncoder encoder;
  encoder.dateEncodingStrategy = JSONEncoder::DateEncodingStrategy::iso8601;
  JSONDecoder decoder;
  decoder.dateDecodingStrategy = JSONDecoder::DateDecodingStrategy::iso8601;
  const Date noon = Date::fromTimeIntervalSince1970(1714564800);  // 2024-05-01 12:00 UTC

  // Only whole seconds are written: noon plus 0.75 s prints the same as noon, and -1 is one second
  // before the Unix epoch.
  const auto data = encoder.encode(std::vector<Date>{noon, noon + 0.75, Date::fromTimeIntervalSince1970(-1)});
  EXPECT_EQ(text(data), R"(["2024-05-01T12:00:00Z","2024-05-01T12:00:00Z","1969-12-31T23:59:59Z"])");
  EXPECT_EQ(decoder.decode<std::vector<Date>>(*data).value().front(), noon);

  // 14:30 at +02:30 and 09:00 at -03:00 are both the same instant as 12:00 UTC.
  EXPECT_EQ(decoder.decode<Date>(Json("2024-05-01T14:30:00+02:30")).value(), noon);
  EXPECT_EQ(decoder.decode<Date>(Json("2024-05-01T09:00:00-03:00")).value(), noon);
  for (const char* bad :
       {"2024-02-30T00:00:00Z", "2024-05-01T12:00:00", "2024-05-01T12:00:00.5Z", "2024-05-01 12:00:00Z",
        "2024-05-01T24:00:00Z", "2024-5-01T12:00:00Z", "2024-05-01T12:00:00Zjunk"}) {
    const auto date = decoder.decode<Date>(Json(bad));
    ASSERT_TRUE(date.isFailure()) << bad;
    EXPECT_EQ(date.error().kind, DecodingError::Kind::dataCorrupted) << bad;
  }
}

TEST(JSONEncoderTest, ReplacesInvalidUTF8InStrings) {
  using Body = std::map<std::string, std::string>;
  // The literal is split because a hex escape takes every hex digit that follows, so "\xFFb" would
  // be one escape rather than 0xFF then b.
  const Body body{{"name",
                   "a\xFF"
                   "b"}};
  const auto data = JSONEncoder().encode(body);
  // The invalid byte becomes the three UTF-8 bytes of the replacement character, and the result
  // decodes back unchanged.
  EXPECT_EQ(text(data),
            "{\"name\":\"a\xEF\xBF\xBD"
            "b\"}");
  EXPECT_EQ(JSONDecoder().decode<Body>(*data)->at("name"),
            "a\xEF\xBF\xBD"
            "b");
}

TEST(JSONEncoderTest, FailsOnValuesJSONCannotHold) {
  const double notFinite[] = {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()};
  for (const double value : notFinite) {
    EXPECT_TRUE(JSONEncoder().encode(std::vector<double>{1, value}).isFailure()) << value;
    EXPECT_TRUE(JSONEncoder().encode(Date::fromTimeIntervalSinceReferenceDate(value)).isFailure());
  }
  JSONEncoder iso;
  iso.dateEncodingStrategy = JSONEncoder::DateEncodingStrategy::iso8601;
  // With the ISO 8601 strategy even a finite but huge date is refused.
  EXPECT_TRUE(iso.encode(Date::fromTimeIntervalSinceReferenceDate(1e15)).isFailure());
}

}  // namespace
}  // namespace platform::testing
