#include "platform/swift/String.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct CaseMapping {
  const char* text;
  const char* lower;
  const char* upper;
};

TEST(StringTest, CaseMappingUsesFullUnicodeRulesOfTheRootLocale) {
  const CaseMapping cases[] = {
      {"ABC-def", "abc-def", "ABC-DEF"},
      {"", "", ""},
      {"İ", "i\u0307", "İ"},     // dotted capital I keeps its dot as a combining mark
      {"ı", "ı", "I"},           // dotless i: no Turkish rules in the root locale
      {"ΟΔΟΣ", "οδος", "ΟΔΟΣ"},  // final sigma at the end of a word
      {"ΣΑΣ ΟΣ", "σας ος", "ΣΑΣ ΟΣ"},
      {"ß", "ß", "SS"},  // sharp s grows to two letters
      {"Straße", "straße", "STRASSE"},
      {"ǅ", "ǆ", "Ǆ"},
      {"ПРИВЕТ", "привет", "ПРИВЕТ"},
      {"8F3A-B1C2", "8f3a-b1c2", "8F3A-B1C2"},
  };
  for (const auto& [text, lower, upper] : cases) {
    std::string inPlace = text;
    lowercase(inPlace);
    EXPECT_EQ(lowercased(text), lower) << text;
    EXPECT_EQ(inPlace, lower) << text;
    EXPECT_EQ(uppercased(text), upper) << text;
  }
}

TEST(StringTest, InvalidUtf8ReadsAsReplacementCharacter) { EXPECT_EQ(lowercased("A\xFF"), "a\uFFFD"); }

struct CharacterCount {
  const char* text;
  std::size_t count;
};

TEST(StringTest, CountsGraphemeClusters) {
  const CharacterCount cases[] = {
      {"", 0},
      {"abc", 3},
      {"Привет", 6},
      {"e\u0301", 1},                                     // e + combining acute
      {"a\u0300\u0316\u0317b", 2},                        // several marks on one letter
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // family joined by ZWJ
      {"\U0001F44D\U0001F3FD", 1},                        // emoji with skin tone
      {"\U0001F1F7\U0001F1FA\U0001F1EC\U0001F1E7", 2},    // two flags
      {"\r\n", 1},
      {"🆔🖥️📲", 3},
  };
  for (const auto& [text, count] : cases) {
    EXPECT_EQ(characterCount(text), count) << text;
  }
}

TEST(StringTest, Utf8ByteOrderIsUnicodeScalarOrder) {
  // U+FF61 sorts after U+10000 in UTF-16 code units but before it by scalar.
  EXPECT_LT(std::string("\uFF61"), std::string("\U00010000"));
  EXPECT_LT(std::string("z"), std::string("é"));
  EXPECT_LT(std::string("1.10.0"), std::string("1.9.0"));
  EXPECT_LT(std::string("ab"), std::string("abc"));
}

}  // namespace
}  // namespace platform
