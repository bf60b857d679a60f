/*
 * Tests NSRegularExpression, whose make returns a result that holds either a shared compiled
 * expression or an error with a reason and a character offset. matches succeeds only when the
 * pattern covers the entire text, with no partial or substring match. A case-insensitive flag is
 * available, and it applies full case folding. The last test feeds inputs of hundreds of thousands
 * to millions of characters to show that matching neither recurses the stack to exhaustion nor
 * reports a match beyond its bound.
 */
#include "platform/foundation/NSRegularExpression.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

// The pattern is anchored and asks for hex groups of 8, 4, 4, 4 and 12 characters separated by
// hyphens.
constexpr const char* sessionIdPattern = "^[a-f0-9]{8}-([a-f0-9]{4}-){3}[a-f0-9]{12}$";

std::shared_ptr<const NSRegularExpression> sessionIdExpression() {
  auto made = NSRegularExpression::make(sessionIdPattern, {.caseInsensitive = true});
  // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
  // returning void.
  EXPECT_TRUE(made.isSuccess());
  return made.value();
}

struct MatchCase {
  std::string text;
  bool matches;
};

TEST(NSRegularExpressionTest, SessionIdentifierPattern) {
  const auto expression = sessionIdExpression();
  // The cases reject a missing hyphen, a short final group, a trailing space or newline (so '$'
  // does not match before a final newline), a trailing combining mark, a non-hex leading character
  // and empty text.
  const MatchCase cases[] = {
      {"0f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0", true},
      {"0F8E7D6C-5B4A-3928-1706-F5E4D3C2B1A0", true},
      {"0f8e7d6c5b4a39281706f5e4d3c2b1a0", false},
      {"0f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a", false},
      {"0f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0 ", false},
      {"0f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0\n", false},
      {"0f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0\u0301", false},
      {"g f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0", false},
      {"", false},
  };
  for (const auto& [text, matches] : cases) {
    EXPECT_EQ(expression->matches(text), matches) << text;
  }
}

TEST(NSRegularExpressionTest, CaseMattersWithoutTheOption) {
  const auto expression = NSRegularExpression::make("[a-f]+").value();
  EXPECT_TRUE(expression->matches("abc"));
  EXPECT_FALSE(expression->matches("ABC"));
  // Case-insensitive matching uses full case folding, so the single character ß matches the two
  // characters "SS".
  EXPECT_TRUE(NSRegularExpression::make("straße", {.caseInsensitive = true}).value()->matches("STRASSE"));
}

TEST(NSRegularExpressionTest, MatchMustCoverTheWholeText) {
  const auto expression = NSRegularExpression::make("[0-9]+").value();
  EXPECT_TRUE(expression->matches("2024"));
  EXPECT_FALSE(expression->matches("year 2024"));
  EXPECT_FALSE(expression->matches("2024 year"));
}

TEST(NSRegularExpressionTest, PatternThatDoesNotCompileIsReported) {
  // Each pattern fails to compile: an unclosed group, an unclosed class, a quantifier with nothing
  // to repeat, reversed bounds and an unfinished named group.
  for (const char* pattern : {"([a-f]", "[a-", "*", "a{2,1}", "(?<name"}) {
    const auto made = NSRegularExpression::make(pattern);
    ASSERT_TRUE(made.isFailure()) << pattern;
    EXPECT_FALSE(made.error().reason.empty());
  }
  // For "ab(c" the reported offset is 4, the length of the pattern.
  EXPECT_EQ(NSRegularExpression::make("ab(c").error().offset, 4u);
}

// Inputs far longer than any stack-recursive engine survives: matching
// stays correct within the engine's bound and reports no match beyond it.
TEST(NSRegularExpressionTest, LongInputsNeverExhaustTheStack) {
  const std::string longText(100'000, 'a');
  // 100,000 characters, 200,000 below, still give correct answers both ways.
  EXPECT_TRUE(NSRegularExpression::make("(a|b)*").value()->matches(longText));
  EXPECT_FALSE(NSRegularExpression::make("(a|b)*c").value()->matches(longText));
  EXPECT_TRUE(NSRegularExpression::make("[ab]*").value()->matches(longText + longText));

  // Plain "(a|b)*" would accept any run of a's, so its false result here comes from the
  // input-length bound, not from the pattern.
  const std::string hugeText(2'000'000, 'a');
  EXPECT_FALSE(sessionIdExpression()->matches(hugeText));
  EXPECT_FALSE(NSRegularExpression::make("(a|b)*").value()->matches(hugeText));
}

}  // namespace
}  // namespace platform
