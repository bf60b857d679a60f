/*
 * Checks that JSONSerialization::readEvents and replayJSONEvents drive a JSONEventHandler the way
 * the value reader builds a Json. ValueBuilder forwards every event to nlohmann's DOM-building SAX
 * parser, so its finished value can be compared with the one jsonObject returns. StopAtText counts
 * events and refuses the first string, to show that a handler returning false ends a replay.
 */
#include "platform/foundation/json/JSONEvents.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/json/JSONSerialization.h"

namespace platform {
namespace {

// nlohmann's own value builder behind the event interface.
class ValueBuilder final : public JSONEventHandler {
public:
  Json value;

  bool null() override { return builder_.null(); }
  bool boolean(bool flag) override { return builder_.boolean(flag); }
  bool number_integer(number_integer_t number) override { return builder_.number_integer(number); }
  bool number_unsigned(number_unsigned_t number) override { return builder_.number_unsigned(number); }
  bool number_float(number_float_t number, const string_t& text) override {
    return builder_.number_float(number, text);
  }
  bool string(string_t& text) override { return builder_.string(text); }
  bool binary(binary_t& bytes) override { return builder_.binary(bytes); }
  bool start_object(std::size_t count) override { return builder_.start_object(count); }
  bool key(string_t& name) override { return builder_.key(name); }
  bool end_object() override { return builder_.end_object(); }
  bool start_array(std::size_t count) override { return builder_.start_array(count); }
  bool end_array() override { return builder_.end_array(); }
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) override {
    return builder_.parse_error(position, token, error);
  }

private:
  // Declared after value, so value is constructed first and the parser holds a reference to a live
  // Json; with allow_exceptions false, a parse error makes it return false instead of throwing.
  nlohmann::detail::json_sax_dom_parser<Json> builder_{value, /*allow_exceptions=*/false};
};

const JSONSerialization::ReadingOptions fragments{.fragmentsAllowed = true};

// Reading text as events accepts and refuses exactly what reading it into a
// value does, with the same failure, and its events build that same value.
TEST(JSONEventsTest, TextReadAsEventsFollowsTheRulesOfTheValueReader) {
  // Inputs at the reader's edges: duplicate keys, nesting at 512 and 513 levels, a NUL after and
  // inside a value, invalid UTF-8, an unrepresentable number, a leading zero, trailing text, empty
  // and truncated text.
  const std::string texts[] = {
      R"({"b": [1, -2, 3.5, true, null], "a": {"x": "y\u00e9"}})",
      "\xEF\xBB\xBF[1]",
      R"("a fragment")",
      "18446744073709551615",
      R"({"a": 1, "a": 2})",
      std::string(512, '[') + std::string(512, ']'),
      std::string(513, '[') + std::string(513, ']'),
      std::string("[1]\0", 4),
      std::string("[\"\0\"]", 5),
      "[\"a\xFF\"]",
      "[1e400]",
      "[01]",
      "[1] x",
      "",
      "{\"a\":",
  };
  for (const std::string& text : texts) {
    const Data data = Data::fromString(text);
    const auto value = JSONSerialization::jsonObject(data, fragments);
    ValueBuilder builder;

    // An empty optional means success, so the branches below check both directions: same value
    // when accepted, same error when refused.
    const auto failure = JSONSerialization::readEvents(data, builder);

    if (value) {
      EXPECT_FALSE(failure) << text << ": " << failure->debugDescription;
      EXPECT_EQ(builder.value, value.value()) << text;
    } else {
      ASSERT_TRUE(failure) << text;
      EXPECT_EQ(*failure, value.error()) << text;
    }
  }
}

TEST(JSONEventsTest, AReplayedValueBuildsTheSameValue) {
  const auto value = JSONSerialization::jsonObject(
      Data::fromString(R"({"z": [1, -2, 3.25, 18446744073709551615, true, false, null, "t"],
                           "a": {"nested": {"deeper": []}, "empty": {}}, "m": ""})"));
  ASSERT_TRUE(value);
  ValueBuilder builder;

  EXPECT_TRUE(replayJSONEvents(value.value(), builder));

  EXPECT_EQ(builder.value, value.value());
  // Equality alone could hide a changed number kind, so the unsigned and float entries are checked
  // by type as well.
  EXPECT_EQ(builder.value["z"][3].type(), Json::value_t::number_unsigned);
  EXPECT_EQ(builder.value["z"][2].type(), Json::value_t::number_float);
}

// Counts events and stops at the first text.
class StopAtText final : public JSONEventHandler {
public:
  // Incremented from zero, ++events > 0 is always true, so every event except string lets the
  // replay go on.
  int events = 0;
  bool null() override { return ++events > 0; }
  bool boolean(bool) override { return ++events > 0; }
  bool number_integer(number_integer_t) override { return ++events > 0; }
  bool number_unsigned(number_unsigned_t) override { return ++events > 0; }
  bool number_float(number_float_t, const string_t&) override { return ++events > 0; }
  bool string(string_t&) override {
    ++events;
    return false;
  }
  bool binary(binary_t&) override { return ++events > 0; }
  bool start_object(std::size_t) override { return ++events > 0; }
  bool key(string_t&) override { return ++events > 0; }
  bool end_object() override { return ++events > 0; }
  bool start_array(std::size_t) override { return ++events > 0; }
  bool end_array() override { return ++events > 0; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

TEST(JSONEventsTest, AHandlerThatStopsEndsTheReplay) {
  StopAtText handler;

  // 2, 3 and the end of the array are never delivered, and the replay reports false.
  EXPECT_FALSE(replayJSONEvents(Json::array({1, "stop", 2, 3}), handler));

  EXPECT_EQ(handler.events, 3);  // the array, 1, the text
}

}  // namespace
}  // namespace platform
