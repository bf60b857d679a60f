/*
 * Checks the Pango-backed text engine directly through a fixture that turns a string, font, width,
 * line limit and break mode into one layout request and reads back its lines, size and truncation
 * flag. The tests pin an exact width and that widths scale exactly with the font size. They show
 * that registered faces resolve by family and weight to the outlines they carry, and they cover
 * word and character wrapping within a width, truncation at a line limit, clipping, newline breaks
 * and how ill-formed UTF-8 is measured.
 */
#include "platform/uikit/text/PangoTextEngine.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/coretext/CTFontManager.h"
#include "platform/uikit/UIFont.h"
#include "tests/support/CorporateFonts.h"

namespace platform {
namespace {

class PangoTextEngineTest : public ::testing::Test {
protected:
  // The defaults ask for an unbounded layout: a width of 1e9 never forces a break, and 0 lines is
  // taken as no limit, since the wrapping test passes 0 and still expects three or more lines.
  TextLayout layout(std::string_view text, const std::shared_ptr<UIFont>& font, CGFloat width = 1e9, int lines = 0,
                    NSLineBreakMode mode = NSLineBreakMode::byWordWrapping) {
    // The request takes the font as a raw pointer from the caller's shared_ptr, which stays alive
    // for the whole call.
    return engine.layout(
        {.text = text, .font = font.get(), .width = width, .maximumNumberOfLines = lines, .lineBreakMode = mode});
  }
  // Gives the width of the text laid out on one unwrapped line under the default huge width; most
  // of the tests compare against this measure.
  CGFloat width(std::string_view text, const std::shared_ptr<UIFont>& font) { return layout(text, font).size.width; }

  // Each test gets a fresh fixture, so one engine serves only the calls of that test.
  PangoTextEngine engine;
};

// Unhinted advances at 72 dpi: the same fractional width on every run and
// machine, and exactly proportional to the size.
TEST_F(PangoTextEngineTest, WidthsAreFractionalStableAndProportionalToTheSize) {
  const auto font = UIFont::systemFont(16);
  const CGFloat measured = width("Login with Morvik ID", font);
  EXPECT_DOUBLE_EQ(measured, 162.7578125);
  // Doubling 16 to 32 must give exactly twice the width, which holds only if advances are not
  // snapped to whole pixels.
  EXPECT_DOUBLE_EQ(width("Login with Morvik ID", font->withSize(32)), 2 * measured);
  // A single line is exactly the font's line height high, with nothing added.
  EXPECT_DOUBLE_EQ(layout("Login with Morvik ID", font).size.height, font->lineHeight());
  EXPECT_GT(width("Login with Morvik ID!", font), measured);
  EXPECT_GT(width("Login with Morvik ID", UIFont::boldSystemFont(16)), measured);
}

TEST_F(PangoTextEngineTest, ARegisteredFaceIsDrawnWithItsOwnOutlinesFoundByFamilyAndWeight) {
  // The corporate faces are DejaVu Sans renamed: Medium has the regular
  // outlines, Semibold and Bold the bold ones.
  const std::string text = "Войти с Morvik ID";
  const CGFloat regular = width(text, UIFont::systemFont(14));
  const CGFloat bold = width(text, UIFont::boldSystemFont(14));
  // Guards the test: if regular and bold measured alike, the equalities below could not tell the
  // faces apart.
  ASSERT_NE(regular, bold);
  EXPECT_DOUBLE_EQ(width(text, morvik::testing::corporateFont("QVSansText-Medium", 14)), regular);
  EXPECT_DOUBLE_EQ(width(text, morvik::testing::corporateFont("QVSansText-Semibold", 14)), bold);
  EXPECT_DOUBLE_EQ(width(text, morvik::testing::corporateFont("QVSansText-Bold", 14)), bold);
}

TEST_F(PangoTextEngineTest, AFaceOfTheSystemFamilyIsToldApartByItsWidth) {
  // DejaVu Sans Condensed belongs to the family "DejaVu Sans", at the regular weight.
  if (!UIFont::withName("DejaVuSansCondensed", 14)) {
    CTFontManagerRegisterFontsForURL(
        *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"),
        CTFontManagerScope::process);
  }
  const auto condensed = UIFont::withName("DejaVuSansCondensed", 14);
  ASSERT_NE(condensed, nullptr);
  EXPECT_EQ(condensed->familyName(), "DejaVu Sans");
  // The face has the same family and weight as the system font, so only the narrower width shows
  // that the condensed outlines were used.
  EXPECT_LT(width("Morvik ID", condensed), width("Morvik ID", UIFont::systemFont(14)));
}

TEST_F(PangoTextEngineTest, WrapsAtWordsWithinTheWidthAndTruncatesToTheLineLimit) {
  const auto font = UIFont::systemFont(14);
  const std::string text = "The quick brown fox jumps over the lazy dog";
  const TextLayout wrapped = layout(text, font, 100);
  ASSERT_GE(wrapped.lines.size(), 3U);
  std::string joined;
  // Concatenating each line's byte range must rebuild the text exactly, so the ranges are
  // contiguous and the spaces at the breaks stay inside some line.
  for (const TextLine& line : wrapped.lines) {
    EXPECT_LE(line.width, 100);
    joined += text.substr(line.start, line.length);
  }
  EXPECT_EQ(joined, text) << "lines break between words and lose nothing";
  // Height is the line count times the line height, so three lines at 14 points are exactly 3 ×
  // lineHeight.
  EXPECT_DOUBLE_EQ(wrapped.size.height, static_cast<CGFloat>(wrapped.lines.size()) * font->lineHeight());
  EXPECT_FALSE(wrapped.truncated);

  // Two lines with tail truncation: the flag reports that text was left out, and the width still
  // stays within 100.
  const TextLayout truncated = layout(text, font, 100, 2, NSLineBreakMode::byTruncatingTail);
  EXPECT_EQ(truncated.lines.size(), 2U);
  EXPECT_TRUE(truncated.truncated);
  EXPECT_LE(truncated.size.width, 100);
  EXPECT_DOUBLE_EQ(truncated.size.height, 2 * font->lineHeight());

  // Word wrapping with a line limit also sets truncated, so the flag means dropped text whatever
  // the break mode.
  const TextLayout cut = layout(text, font, 100, 2, NSLineBreakMode::byWordWrapping);
  EXPECT_EQ(cut.lines.size(), 2U);
  EXPECT_TRUE(cut.truncated);
}

// As on the platform, a word wider than the line breaks after the last
// character that fits, and no hyphen is added: each line is as wide as its
// own characters.
TEST_F(PangoTextEngineTest, AWordWiderThanTheLineBreaksBetweenCharactersWithoutAHyphen) {
  const auto font = UIFont::systemFont(15);
  struct Case {
    std::string text;
    CGFloat width;
  };
  // Each word is wider than its line: 60 ASCII x's at 100 points, a Cyrillic word of two-byte
  // characters at 90, and a Latin word at 40.
  for (const Case& each : {Case{std::string(60, 'x'), 100}, Case{"Безопасность", 90}, Case{"Authorization", 40}}) {
    SCOPED_TRACE(each.text);
    const TextLayout wrapped = layout(each.text, font, each.width);
    ASSERT_GE(wrapped.lines.size(), 2U);
    std::string joined;
    for (const TextLine& line : wrapped.lines) {
      const std::string shown = each.text.substr(line.start, line.length);
      joined += shown;
      // Each line is as wide as its own text measured alone, so no hyphen or other glyph is added
      // at the break.
      EXPECT_DOUBLE_EQ(line.width, width(shown, font)) << shown;
      if (&line != &wrapped.lines.back()) {
        const std::size_t next = line.start + line.length;
        // Finds the byte just past the first character of the next line: one byte for ASCII, two
        // otherwise, which covers the Cyrillic letters here; a line of the Cyrillic word ending at
        // byte 10 gives following = 12.
        const std::size_t following = next + (static_cast<unsigned char>(each.text[next]) < 0x80 ? 1 : 2);
        // Adding that one character must overflow the width, which proves the break came as late
        // as it could.
        EXPECT_GT(width(each.text.substr(line.start, following - line.start), font), each.width)
            << "the line holds every character that fits";
      }
    }
    EXPECT_EQ(joined, each.text);
  }
}

TEST_F(PangoTextEngineTest, ClippingKeepsAParagraphOnOneLineAndNewlinesStartLines) {
  const auto font = UIFont::systemFont(14);
  const TextLayout clipped = layout("a line far too long for the box", font, 50, 0, NSLineBreakMode::byClipping);
  EXPECT_EQ(clipped.lines.size(), 1U);
  // Clipping reports the box's width, 50, not the width of the longer text.
  EXPECT_DOUBLE_EQ(clipped.size.width, 50);
  // Newlines start new lines even with no width to wrap at.
  EXPECT_EQ(layout("one\ntwo\nthree", font).lines.size(), 3U);
}

// Text reaches Pango as the platform's strings would hold it: each
// ill-formed sequence one U+FFFD, which the lines' offsets count.
TEST_F(PangoTextEngineTest, InvalidUTF8IsLaidOutAsItsRepairedText) {
  const auto font = UIFont::systemFont(14);
  const TextLayout invalid = layout("a\xE2\x82z \xC0", font);
  const TextLayout repaired = layout("a\uFFFDz \uFFFD", font);
  ASSERT_EQ(invalid.lines.size(), 1U);
  // The check compares against the repaired string rather than a fixed count, so it holds however
  // many bytes each replacement character takes.
  EXPECT_EQ(invalid.lines[0].length, repaired.lines[0].length);
  EXPECT_DOUBLE_EQ(invalid.size.width, repaired.size.width);
}

}  // namespace
}  // namespace platform
