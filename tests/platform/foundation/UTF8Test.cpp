/*
 * Tests repairingUTF8 and isValidUTF8 on valid text, stray and truncated sequences, overlong
 * forms, encoded surrogates and code points beyond U+10FFFF.
 */
#include "platform/foundation/UTF8.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Repeats kReplacement count times; a count of zero gives an empty string.
std::string replacements(int count) {
  std::string text;
  for (int index = 0; index < count; ++index) {
    text += kReplacement;
  }
  return text;
}

// Each maximal ill-formed subsequence becomes one U+FFFD, as the platform's
// strings read bytes; the bytes around it stay as they were.
TEST(UTF8Test, RepairingReplacesEachMaximalIllFormedSubsequence) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string repaired;
  };
  // A truncated sequence such as E2 82 collapses into one replacement. Bytes that can never start
  // or continue a valid sequence at that point each get their own, as in the overlong and
  // surrogate cases.
  const Case cases[] = {
      {"valid text is kept", "Войти с Morvik ID \xF0\x9F\x98\x80", "Войти с Morvik ID \xF0\x9F\x98\x80"},
      {"a lone continuation byte", "a\x80z", "a" + replacements(1) + "z"},
      {"a lead byte without its continuations", "a\xE2\x82z", "a" + replacements(1) + "z"},
      {"a sequence cut by the end", "ab\xF0\x9F\x98", "ab" + replacements(1)},
      {"bytes that never start a sequence", "\xC0\xAF\xFF", replacements(3)},
      {"an overlong form", "\xE0\x80\xAF", replacements(3)},
      {"an encoded surrogate", "\xED\xA0\x80", replacements(3)},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", replacements(4)},
      {"a lead byte before a valid sequence", "\xE2\xD0\x96", replacements(1) + "Ж"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    EXPECT_EQ(repairingUTF8(each.bytes), each.repaired);
    // Input is valid exactly when repair leaves it unchanged, and the repaired output must itself
    // be valid.
    EXPECT_EQ(isValidUTF8(each.bytes), each.bytes == each.repaired);
    EXPECT_TRUE(isValidUTF8(repairingUTF8(each.bytes)));
  }
}

}  // namespace
}  // namespace platform
