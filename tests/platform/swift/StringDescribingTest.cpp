/*
 * Checks describing and quotedDescription, which render values as the language's string
 * description: plain values as they are, optionals wrapped in Optional(...), and collection
 * elements reflected, with their texts quoted and escaped.
 */
#include "platform/swift/StringDescribing.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

TEST(StringDescribingTest, PlainValues) {
  EXPECT_EQ(describing("text"), "text");
  EXPECT_EQ(describing(std::string("text")), "text");
  EXPECT_EQ(describing(42), "42");
  EXPECT_EQ(describing(-7L), "-7");
  EXPECT_EQ(describing(48.0), "48.0");
  EXPECT_EQ(describing(true), "true");
  // A bare nullopt reads as nil.
  EXPECT_EQ(describing(std::nullopt), "nil");
}

TEST(StringDescribingTest, OptionalsShowTheWrappedValueReflected) {
  EXPECT_EQ(describing(std::optional<std::string>("host.example")), "Optional(\"host.example\")");
  EXPECT_EQ(describing(std::optional<std::string>()), "nil");
  EXPECT_EQ(describing(std::optional<int>(3)), "Optional(3)");
  // An empty inner optional inside a present outer one keeps a single Optional layer.
  EXPECT_EQ(describing(std::optional<std::optional<int>>(std::optional<int>())), "Optional(nil)");
}

TEST(StringDescribingTest, CollectionsQuoteTheirTexts) {
  EXPECT_EQ(describing(std::vector<std::string>{"a", "b"}), "[\"a\", \"b\"]");
  EXPECT_EQ(describing(std::vector<int>{}), "[]");
  EXPECT_EQ(describing(std::vector<std::optional<int>>{1, std::nullopt}), "[Optional(1), nil]");
  EXPECT_EQ(describing(std::map<std::string, std::string>{{"k", "v"}}), "[\"k\": \"v\"]");
  EXPECT_EQ(describing(std::map<std::string, int>{{"a", 1}, {"b", 2}}), "[\"a\": 1, \"b\": 2]");
  // An empty map is written [:], while an empty vector is [].
  EXPECT_EQ(describing(std::map<std::string, int>{}), "[:]");
}

TEST(StringDescribingTest, QuotedTextsEscapeWhatWouldBreakThem) {
  EXPECT_EQ(quotedDescription("say \"hi\"\n"), "\"say \\\"hi\\\"\\n\"");
  EXPECT_EQ(quotedDescription("it's a\\b\t"), "\"it\\'s a\\\\b\\t\"");
  EXPECT_EQ(quotedDescription(std::string("\0\x1b", 2)), "\"\\0\\u{1b}\"");
  // Non-ASCII text is left as it is.
  EXPECT_EQ(quotedDescription("Привет"), "\"Привет\"");
}

}  // namespace
}  // namespace platform
