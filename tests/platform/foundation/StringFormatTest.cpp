/*
 * Tests stringWithFormat. It fills only %@ and positional %n$@ placeholders with text arguments
 * and turns %% into a single percent sign. Any other conversion, and any placeholder without a
 * matching argument, is kept as written.
 */
#include "platform/foundation/StringFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct FormatCase {
  const char* format;
  std::vector<std::string> arguments;
  const char* text;
};

TEST(StringFormatTest, OnlyTextPlaceholdersAndPercentAreConverted) {
  // Positions are 1-based, so %0$@ stays literal. So does an index past the argument count,
  // including one too large for a 64-bit integer. In "%%@" the %% is consumed first, leaving @ as
  // plain text.
  const FormatCase cases[] = {
      {" Login as %@", {"Anna"}, " Login as Anna"},
      {"%@ and %@", {"one", "two"}, "one and two"},
      {"no placeholders", {}, "no placeholders"},
      {"no placeholders", {"unused"}, "no placeholders"},
      {"", {}, ""},
      // Fewer arguments than placeholders: the rest stay as written.
      {"%@ and %@", {"one"}, "one and %@"},
      {"Login as %@", {}, "Login as %@"},
      // Percent signs.
      {"100%%", {}, "100%"},
      {"%%@", {"x"}, "%@"},
      {"50% off", {}, "50% off"},
      {"ends with %", {}, "ends with %"},
      // Positional placeholders, in any order, also repeated.
      {"%2$@ %1$@", {"world", "hello"}, "hello world"},
      {"%1$@-%1$@", {"a"}, "a-a"},
      {"%2$@", {"a"}, "%2$@"},
      {"%0$@", {"a"}, "%0$@"},
      {"%99999999999999999999$@", {"a"}, "%99999999999999999999$@"},
      {"%1$d", {"a"}, "%1$d"},
      {"%12", {"a"}, "%12"},
      // Other conversions are plain text and take no argument.
      {"%d items", {"5"}, "%d items"},
      {"%s %@", {"x"}, "%s x"},
      {"%n%p%x%@", {"safe"}, "%n%p%xsafe"},
      {"%.*s %@", {"y"}, "%.*s y"},
  };
  for (const auto& [format, arguments, text] : cases) {
    EXPECT_EQ(stringWithFormat(format, arguments), text) << format;
  }
}

TEST(StringFormatTest, ArgumentsAreInsertedVerbatim) {
  // Inserted text is not scanned again, so a %@ or %% inside an argument stays literal.
  EXPECT_EQ(stringWithFormat("%@ %@", {"%@", "100%%"}), "%@ 100%%");
}

}  // namespace
}  // namespace platform
