/*
 * Checks StringsFile::parse on ".strings" text: named well-formed inputs that must parse to an
 * exact table, named malformed inputs that must fail, the line number given in one error, and a
 * round trip through StringsFile::serialize. Each case's name is used both by PrintTo and by the
 * suite's name generator, so failures and test names show it instead of raw bytes. The utf16
 * helper builds the UTF-16 inputs from char16_t text.
 */
#include "platform/foundation/bundle/StringsFile.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

// The name becomes the generated test name, so it must hold only letters, digits and underscores.
struct WellFormed {
  const char* name;
  std::string bytes;
  StringsFile::Table table;
};
void PrintTo(const WellFormed& value, std::ostream* stream) { *stream << value.name; }

class StringsFileWellFormedTest : public ::testing::TestWithParam<WellFormed> {};

TEST_P(StringsFileWellFormedTest, ParsesToTheTable) {
  const auto parsed = StringsFile::parse(GetParam().bytes);

  // ASSERT stops the test on failure, so value() is read only from a success; the streamed error
  // text explains the fault.
  ASSERT_TRUE(parsed.isSuccess()) << parsed.error();
  EXPECT_EQ(parsed.value(), GetParam().table);
}

// Writes the byte-order mark for the chosen order, then each 16-bit unit as two bytes, high byte
// first for big-endian. Unit 0x0041 gives 0x41 0x00 little-endian and 0x00 0x41 big-endian; a
// character beyond 16 bits is already two surrogate units in a u16string, so it needs no special
// case.
std::string utf16(const std::u16string& text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
  }
  return bytes;
}

// Accepted inputs include an unknown escaped character standing for itself, \U escapes joined as
// surrogate pairs, comment markers inside quotes kept as text, unquoted keys, a later duplicate
// replacing an earlier one, and both UTF-8 and UTF-16 byte-order marks.
INSTANTIATE_TEST_SUITE_P(
    Files, StringsFileWellFormedTest,
    ::testing::Values(
        WellFormed{"Empty", "", {}}, WellFormed{"OnlyComments", "/* nothing */\n// here\n", {}},
        WellFormed{"QuotedPair", R"("ui.common.done" = "Done";)", {{"ui.common.done", "Done"}}},
        WellFormed{"SpacingAndLines", "\n\t\"a\"=\"1\" ;\r\n  \"b\"\n=\n\"2\";", {{"a", "1"}, {"b", "2"}}},
        WellFormed{"Escapes",
                   R"("k" = "line\nnext\ttab\rreturn \"quoted\" back\\slash";)",
                   {{"k", "line\nnext\ttab\rreturn \"quoted\" back\\slash"}}},
        WellFormed{"OtherEscapedCharacterStandsForItself", R"("k" = "it\'s";)", {{"k", "it's"}}},
        WellFormed{
            "UnicodeEscapes", R"("k" = "\U00e9\U0416 \UD83C\UDD94";)", {{"k", "\xC3\xA9\xD0\x96 \xF0\x9F\x86\x94"}}},
        WellFormed{"RawUtf8AndLeadingBlanksKept",
                   "\"ui.login-button.login-as-value\" = \" Войти как %@\";",
                   {{"ui.login-button.login-as-value", " Войти как %@"}}},
        WellFormed{"Comments",
                   "/* block\n spanning */ \"a\" /* inside */ = // line\n \"1\"; // trailing\n"
                   "\"url\" = \"https://host//path /* not a comment */\";",
                   {{"a", "1"}, {"url", "https://host//path /* not a comment */"}}},
        WellFormed{"UnquotedKeys",
                   "plain_key.v2-beta = \"x\";\nCFBundleName = \"Partner\";",
                   {{"plain_key.v2-beta", "x"}, {"CFBundleName", "Partner"}}},
        WellFormed{"LaterDuplicateWins", R"("k" = "first"; "k" = "second";)", {{"k", "second"}}},
        WellFormed{"Utf8ByteOrderMark", "\xEF\xBB\xBF\"k\" = \"v\";", {{"k", "v"}}},
        WellFormed{
            "Utf16LittleEndian", utf16(u"\"k\" = \"\u00E9\U0001F194\";", false), {{"k", "\xC3\xA9\xF0\x9F\x86\x94"}}},
        WellFormed{"Utf16BigEndian", utf16(u"// c\n\"k\" = \"v\";", true), {{"k", "v"}}}),
    [](const auto& testCase) { return testCase.param.name; });

struct Malformed {
  const char* name;
  std::string bytes;
};
void PrintTo(const Malformed& value, std::ostream* stream) { *stream << value.name; }

class StringsFileMalformedTest : public ::testing::TestWithParam<Malformed> {};

TEST_P(StringsFileMalformedTest, IsNotATable) {
  const auto parsed = StringsFile::parse(GetParam().bytes);

  EXPECT_TRUE(parsed.isFailure());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StringsFileMalformedTest,
    ::testing::Values(
        Malformed{"MissingSemicolon", "\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";"},
        Malformed{"MissingFinalSemicolon", "\"a\" = \"1\""}, Malformed{"MissingEquals", "\"a\" \"1\";"},
        Malformed{"UnquotedValue", "a = value;"}, Malformed{"KeyWithoutValue", "\"a\";"},
        Malformed{"UnterminatedText", "\"a\" = \"1;"}, Malformed{"UnterminatedComment", "\"a\" = \"1\"; /* open"},
        Malformed{"StrayCharacter", "\"a\" = \"1\"; @"}, Malformed{"ShortUnicodeEscape", R"("a" = "\U00e";)"},
        Malformed{"LoneHighSurrogate", R"("a" = "\UD83C";)"}, Malformed{"LoneLowSurrogate", R"("a" = "\UDD94";)"},
        Malformed{"InvalidUtf8", "\"a\" = \"\xC3\x28\";"}, Malformed{"OddUtf16Length", std::string("\xFF\xFE\x22", 3)}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(StringsFileTest, NamesTheLineOfTheFault) {
  const auto parsed = StringsFile::parse("\"a\" = \"1\";\n\"b\" = \"2\"\n\"c\" = \"3\";");

  ASSERT_TRUE(parsed.isFailure());
  EXPECT_EQ(parsed.error(), "line 3: ';' expected");
}

// What a host writes at run time comes back as the same table, whatever
// its texts hold: quotes, backslashes, line breaks, tabs, non-ASCII, nothing.
TEST(StringsFileTest, SerializedTableParsesBackUnchanged) {
  const StringsFile::Table table{{"network.hosts.morvikId-ift-cloud", "id.stand.test"},
                                 {"key with \"quotes\"", "a\\b \"c\""},
                                 {"lines", "one\ntwo\r\tthree"},
                                 {"unicode", "\xD0\x96\xF0\x9F\x86\x94"},
                                 {"empty", ""}};

  // Whatever serialize escapes in these texts, parse must undo, and the empty text must come back
  // as an empty value under its key.
  const auto parsed = StringsFile::parse(StringsFile::serialize(table));

  ASSERT_TRUE(parsed.isSuccess()) << parsed.error();
  EXPECT_EQ(parsed.value(), table);
}

}  // namespace
}  // namespace platform
