/*
 * Checks JSONSerialization reading and writing: which texts count as whole well-formed documents,
 * fragments under their option, duplicate keys, a nesting limit of 512, compact and pretty output
 * with slash escaping, repair of invalid UTF-8, refusal of non-finite numbers and top-level
 * fragments, and a round trip. read and write wrap the two calls with default options; write also
 * flags a failed result and then yields empty text.
 */
#include "platform/foundation/json/JSONSerialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace platform {
namespace {

Result<Json, JSONSerializationError> read(const std::string& text, JSONSerialization::ReadingOptions options = {}) {
  return JSONSerialization::jsonObject(Data::fromString(text), options);
}

std::string write(const Json& json, JSONSerialization::WritingOptions options = {}) {
  auto data = JSONSerialization::data(json, options);
  EXPECT_TRUE(data.isSuccess()) << json.dump();
  return data ? std::string(data->stringView()) : std::string();
}

TEST(JSONSerializationTest, ReadsOnlyWholeWellFormedDocuments) {
  const struct {
    std::string text;
    bool accepted;
  } rows[] = {
      {R"({"a": 1})", true},
      {" [1, 2] \n", true},
      {"\xEF\xBB\xBF[1]", true},  // a byte-order mark
      {R"("text")", false},       // fragments need the option
      {"1", false},
      {"null", false},
      {"", false},
      {"   ", false},
      {"[1] x", false},
      {"[1][2]", false},
      {std::string("[1]\0", 4), false},
      {std::string("[1]\0[2]", 7), false},
      {"[\"a\xFF\"]", false},     // invalid UTF-8 inside a string
      {"[\"\xC0\xAF\"]", false},  // overlong encoding of "/"
      {"[\"\\ud800\"]", false},   // an unpaired surrogate escape
      {"[\"a\x01\"]", false},     // a raw control character
      {"[1e400]", false},         // not representable
      {"[1,]", false},
      {"{\"a\" 1}", false},
      {"[01]", false},
      {"// note\n[1]", false},
      {"[NaN]", false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(read(row.text).isSuccess(), row.accepted) << row.text;
  }
}

TEST(JSONSerializationTest, ReadsFragmentsWhenAllowed) {
  EXPECT_EQ(read("\"x\"", {.fragmentsAllowed = true}).value(), Json("x"));
  EXPECT_EQ(read(" 12 ", {.fragmentsAllowed = true}).value(), Json(12));
  // Two values in a row are still refused: the option allows one top-level value, not a sequence.
  EXPECT_TRUE(read("1 2", {.fragmentsAllowed = true}).isFailure());
}

TEST(JSONSerializationTest, ADuplicateKeyKeepsItsLastValue) {
  // The later value replaces the earlier one while "b" is untouched.
  EXPECT_EQ(read(R"({"a": 1, "b": 2, "a": 3})").value(), Json::parse(R"({"a": 3, "b": 2})"));
}

TEST(JSONSerializationTest, LimitsNestingTo512Levels) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(read(nested(512)).isSuccess());
  EXPECT_TRUE(read(nested(513)).isFailure());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(read("[\"" + std::string(600, '[') + "\\\"\"]").isSuccess());
  // A quote after an even run of backslashes ends the string; after an odd run it is text.
  EXPECT_TRUE(read("[\"a\\\\\"," + nested(512) + "]").isFailure());
  // The literal yields three backslashes and a quote: the first two pair off and the third escapes
  // the quote, so the 600 brackets after it are text and the string ends only at the final quote.
  EXPECT_TRUE(read("[\"a\\\\\\\"" + std::string(600, '[') + "\"]").isSuccess());
}

TEST(JSONSerializationTest, WritesCompactTextWithSlashesEscapedByDefault) {
  const Json json = Json::parse(R"({"url": "https://h/p?q=1", "list": [1, 2.5, true, null]})");
  EXPECT_EQ(write(json), R"({"list":[1,2.5,true,null],"url":"https:\/\/h\/p?q=1"})");
  EXPECT_EQ(write(json, {.withoutEscapingSlashes = true}), R"({"list":[1,2.5,true,null],"url":"https://h/p?q=1"})");
}

TEST(JSONSerializationTest, PrettyPrintsWithTwoSpacesAndSpacedColons) {
  const Json json = Json::parse(R"({"b": {"url": "a/b", "empty": {}, "none": []}, "a": [1, "x"], "c": null})");
  // The expected text also lists keys in sorted order and writes empty containers as {} and [].
  EXPECT_EQ(write(json, {.prettyPrinted = true, .withoutEscapingSlashes = true}),
            "{\n"
            "  \"a\" : [\n"
            "    1,\n"
            "    \"x\"\n"
            "  ],\n"
            "  \"b\" : {\n"
            "    \"empty\" : {},\n"
            "    \"none\" : [],\n"
            "    \"url\" : \"a/b\"\n"
            "  },\n"
            "  \"c\" : null\n"
            "}");
  // Pretty output escapes slashes too unless withoutEscapingSlashes is set.
  EXPECT_EQ(write(Json::parse(R"({"u": "/"})"), {.prettyPrinted = true}), "{\n  \"u\" : \"\\/\"\n}");
}

TEST(JSONSerializationTest, ReplacesInvalidUTF8InsteadOfDroppingTheText) {
  const Json json = {{"k\xFF", "a\xC3(b"}};
  // \xC3 needs a continuation byte but '(' follows, so only \xC3 is replaced and '(' is kept; the
  // lone \xFF in the key is replaced the same way.
  EXPECT_EQ(write(json), "{\"k\xEF\xBF\xBD\":\"a\xEF\xBF\xBD(b\"}");
  EXPECT_EQ(write(json, {.prettyPrinted = true}), "{\n  \"k\xEF\xBF\xBD\" : \"a\xEF\xBF\xBD(b\"\n}");
}

TEST(JSONSerializationTest, RefusesWhatJSONCannotHold) {
  // A top-level string is refused unless fragmentsAllowed is set.
  EXPECT_TRUE(JSONSerialization::data(Json("x")).isFailure());
  EXPECT_EQ(write(Json("x"), {.fragmentsAllowed = true}), "\"x\"");
  const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
  for (const double value : values) {
    // NaN and infinity are refused even nested in an array inside an object.
    EXPECT_TRUE(JSONSerialization::data(Json{{"a", {1, value}}}).isFailure()) << value;
  }
}

TEST(JSONSerializationTest, WrittenTextReadsBackAsTheSameValue) {
  // Escapes, non-ASCII text, the largest unsigned and smallest signed 64-bit integers must all
  // keep their values through compact and pretty output.
  const Json json = Json::parse(
      R"({"s": "quote \" backslash \\ slash / tab \t ü €", "n": -0.1, "big": 18446744073709551615,
          "neg": -9223372036854775808, "nested": [{"a": []}, {}]})");
  for (const bool pretty : {false, true}) {
    const auto data = JSONSerialization::data(json, {.prettyPrinted = pretty});
    ASSERT_TRUE(data.isSuccess());
    EXPECT_EQ(JSONSerialization::jsonObject(*data).value(), json) << pretty;
  }
}

}  // namespace
}  // namespace platform
