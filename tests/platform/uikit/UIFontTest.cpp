/*
 * Tests UIFont name lookup, which finds only faces registered with the process through
 * CTFontManager, whatever is installed on disk. Further tests cover the system font and how
 * weights map onto its two faces, copies at another size and equality, metrics scaled from the
 * face's tables, and a test text engine that fixes metrics to the size. Registrations last for the
 * whole process, so a test that registers a face another test may also register does not assert on
 * the result.
 */
#include "platform/uikit/UIFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/coretext/CTFontManager.h"
#include "tests/support/CorporateFonts.h"
#include "tests/support/FixedAdvanceTextEngine.h"

namespace platform {
namespace {

TEST(UIFontTest, NamesAFaceOnlyOnceItsFileIsRegistered) {
  // Before registration a face file on disk is neither found by name nor listed under its family.
  EXPECT_EQ(UIFont::withName("DejaVuSerif", 14), nullptr) << "installed on the machine, unknown to the process";
  EXPECT_TRUE(UIFont::fontNamesForFamilyName("DejaVu Serif").empty());

  // Asserted, because every later expectation needs both faces registered.
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(
      *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"), CTFontManagerScope::process));
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(
      *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"), CTFontManagerScope::process));

  // The family lists face names, the regular face before the bold.
  EXPECT_EQ(UIFont::fontNamesForFamilyName("DejaVu Serif"),
            (std::vector<std::string>{"DejaVuSerif", "DejaVuSerif-Bold"}));
  const auto font = UIFont::withName("DejaVuSerif", 14);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->fontName(), "DejaVuSerif");
  EXPECT_EQ(font->familyName(), "DejaVu Serif");
  EXPECT_EQ(font->pointSize(), 14);
  // Lookup is by exact, case-sensitive face name; a family name finds nothing.
  EXPECT_EQ(UIFont::withName("dejavuserif", 14), nullptr) << "names match exactly";
  EXPECT_EQ(UIFont::withName("DejaVu Serif", 14), nullptr) << "a family is no face";
}

TEST(UIFontTest, TheBundlesFamilyListsItsThreeFacesByPostScriptName) {
  // Registers the bundled faces, after which their family lists three.
  morvik::testing::registerCorporateFonts();
  EXPECT_EQ(UIFont::fontNamesForFamilyName("QV Sans Text"),
            (std::vector<std::string>{"QVSansText-Bold", "QVSansText-Medium", "QVSansText-Semibold"}));
  const struct {
    const char* name;
    int weight;
  } faces[] = {{"QVSansText-Bold", 700}, {"QVSansText-Medium", 500}, {"QVSansText-Semibold", 600}};
  for (const auto& face : faces) {
    const auto font = UIFont::withName(face.name, 14);
    ASSERT_NE(font, nullptr) << face.name;
    EXPECT_EQ(font->familyName(), "QV Sans Text");
    EXPECT_EQ(font->face().weight, face.weight) << face.name;
  }
  // Differs from the real face name only in letter case, so lookup fails.
  EXPECT_EQ(UIFont::withName("QVSansText-SemiBold", 14), nullptr) << "the file's spelling is not the face's";
}

TEST(UIFontTest, TheSystemFontIsDejaVuSansWithItsBoldForSemiboldAndHeavier) {
  const auto font = UIFont::systemFont(17);
  EXPECT_EQ(font->fontName(), "DejaVuSans");
  EXPECT_EQ(font->familyName(), "DejaVu Sans");
  EXPECT_EQ(font->pointSize(), 17);
  EXPECT_EQ(UIFont::boldSystemFont(12)->fontName(), "DejaVuSans-Bold");
  const struct {
    UIFont::Weight weight;
    const char* face;
  } weights[] = {{UIFont::Weight::ultraLight, "DejaVuSans"}, {UIFont::Weight::regular, "DejaVuSans"},
                 {UIFont::Weight::medium, "DejaVuSans"},     {UIFont::Weight::semibold, "DejaVuSans-Bold"},
                 {UIFont::Weight::bold, "DejaVuSans-Bold"},  {UIFont::Weight::black, "DejaVuSans-Bold"}};
  for (const auto& row : weights) {
    // rawValue is streamed so a failure names the row.
    EXPECT_EQ(UIFont::systemFont(10, row.weight)->fontName(), row.face) << row.weight.rawValue;
  }
  const auto family = UIFont::fontNamesForFamilyName("DejaVu Sans");
  ASSERT_GE(family.size(), 2U);
  // The system faces lead the list even when other faces of the family are registered.
  EXPECT_EQ(family[0], "DejaVuSans") << "the system faces come first";
  EXPECT_EQ(family[1], "DejaVuSans-Bold");
}

TEST(UIFontTest, AnotherSizeIsTheSameFaceAndEqualityTakesBoth) {
  // Another test may have registered it already: registration lasts for the process.
  CTFontManagerRegisterFontsForURL(*URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"),
                                   CTFontManagerScope::process);
  const auto font = UIFont::withName("DejaVuSansCondensed", 12);
  ASSERT_NE(font, nullptr);
  // withSize makes a new font; the original keeps 12 points.
  const auto larger = font->withSize(20);
  EXPECT_EQ(larger->fontName(), "DejaVuSansCondensed");
  EXPECT_EQ(larger->familyName(), font->familyName());
  EXPECT_EQ(larger->pointSize(), 20);
  EXPECT_EQ(font->pointSize(), 12);

  // Equality takes face and size: the same face at 12 matches, at 20 it does not.
  EXPECT_TRUE(font->isEqual(*UIFont::withName("DejaVuSansCondensed", 12)));
  EXPECT_FALSE(font->isEqual(*larger));
}

TEST(UIFontTest, MetricsComeFromTheFacesTablesScaledToTheSize) {
  // DejaVu Sans: 2048 units to the em, ascender 1901, descender -483, no line gap.
  const auto font = UIFont::systemFont(17);
  // 1901 × 17 / 2048 ≈ 15.78 points; line height is ascender minus descender, 1901 + 483 = 2384
  // units, ≈ 19.79 points.
  EXPECT_DOUBLE_EQ(font->ascender(), 1901.0 * 17 / 2048);
  EXPECT_DOUBLE_EQ(font->descender(), -483.0 * 17 / 2048);
  EXPECT_DOUBLE_EQ(font->lineHeight(), 2384.0 * 17 / 2048);
  // Metrics are linear in size, so 34 points gives twice the line height of 17.
  EXPECT_DOUBLE_EQ(font->withSize(34)->lineHeight(), 2 * font->lineHeight());
}

TEST(UIFontTest, UnderTheTestEngineALineIsExactlyOnePointTwoTimesTheSize) {
  const morvik::testing::ScopedTextEngine engine;
  const auto font = UIFont::systemFont(15);
  EXPECT_DOUBLE_EQ(font->lineHeight(), 18);
  EXPECT_DOUBLE_EQ(font->ascender(), 15);
  EXPECT_DOUBLE_EQ(font->descender(), -3);
}

}  // namespace
}  // namespace platform
