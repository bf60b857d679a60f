/*
 * Tests CharacterSet membership for the alphanumerics and whitespace sets, the inverted()
 * complement, and the free function trimmingCharacters, which removes characters in a set from
 * both ends of a UTF-8 string.
 */
#include "platform/foundation/CharacterSet.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(CharacterSetTest, AlphanumericsAreLettersMarksAndNumbers) {
  const CharacterSet alphanumerics = CharacterSet::alphanumerics();
  // Besides ASCII letters and digits, these are a Cyrillic letter, a combining mark, a non-ASCII
  // decimal digit, a superscript digit and a Roman-numeral letter number. The set spans letter,
  // mark and number categories, not just ASCII.
  for (const char32_t member : {U'a', U'Z', U'7', U'Ж', U'\u0301', U'\u0663', U'²', U'Ⅻ'}) {
    EXPECT_TRUE(alphanumerics.contains(member)) << static_cast<unsigned>(member);
    EXPECT_FALSE(alphanumerics.inverted().contains(member)) << static_cast<unsigned>(member);
  }
  // Punctuation, spaces (including the no-break space), an emoji and a newline are all outside the
  // set.
  for (const char32_t outsider : {U'#', U' ', U'-', U'_', U'\u00A0', U'😀', U'\n'}) {
    EXPECT_FALSE(alphanumerics.contains(outsider)) << static_cast<unsigned>(outsider);
  }
}

TEST(CharacterSetTest, WhitespacesAndNewlines) {
  const CharacterSet whitespace = CharacterSet::whitespacesAndNewlines();
  // Besides ASCII whitespace, the set covers next-line, no-break space, the line separator and the
  // ideographic space.
  for (const char32_t member : {U' ', U'\t', U'\n', U'\r', U'\u0085', U'\u00A0', U'\u2028', U'\u3000'}) {
    EXPECT_TRUE(whitespace.contains(member)) << static_cast<unsigned>(member);
  }
  EXPECT_FALSE(whitespace.contains(U'a'));
}

struct TrimCase {
  const char* text;
  const char* trimmed;
};

TEST(CharacterSetTest, TrimmingDropsOnlyTheEnds) {
  const CharacterSet notAlphanumeric = CharacterSet::alphanumerics().inverted();
  // The bytes \xFF and \xFE never occur in valid UTF-8, and they are trimmed like any other
  // non-alphanumeric. The literal is split because a hex escape would otherwise absorb the
  // following 'a' and 'b' as more hex digits.
  const TrimCase cases[] = {
      {" #abc ", "abc"},
      {"#21A038", "21A038"},
      {"--a-b--", "a-b"},
      {"#", ""},
      {"", ""},
      {"😀Жук😀", "Жук"},
      {"e\u0301!", "e\u0301"},
      {"\xFF"
       "ab"
       "\xFE",
       "ab"},
  };
  for (const auto& [text, trimmed] : cases) {
    EXPECT_EQ(trimmingCharacters(text, notAlphanumeric), trimmed) << text;
  }
}

}  // namespace
}  // namespace platform
