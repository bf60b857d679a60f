#include "platform/uikit/UIFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/coretext/CTFontManager.h"

namespace platform {
namespace {

TEST(UIFontTest, NamesAFaceOnlyOnceItsFileIsRegistered) {
  EXPECT_EQ(UIFont::withName("DejaVuSerif", 14), nullptr);
  EXPECT_TRUE(UIFont::fontNamesForFamilyName("DejaVu Serif").empty());

  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(
      *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"), CTFontManagerScope::process));
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(
      *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"), CTFontManagerScope::process));

  EXPECT_EQ(UIFont::fontNamesForFamilyName("DejaVu Serif"),
            (std::vector<std::string>{"DejaVuSerif", "DejaVuSerif-Bold"}));
  const auto font = UIFont::withName("DejaVuSerif", 14);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->fontName(), "DejaVuSerif");
  EXPECT_EQ(font->familyName(), "DejaVu Serif");
  EXPECT_EQ(font->pointSize(), 14);
  EXPECT_EQ(UIFont::withName("dejavuserif", 14), nullptr) << "names match exactly";
  EXPECT_EQ(UIFont::withName("DejaVu Serif", 14), nullptr) << "a family is no face";
}

TEST(UIFontTest, AnotherSizeIsTheSameFaceAndEqualityTakesBoth) {
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(
      *URL::fromString("file:///usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"),
      CTFontManagerScope::process));
  const auto font = UIFont::withName("DejaVuSansCondensed", 12);
  ASSERT_NE(font, nullptr);
  const auto larger = font->withSize(20);
  EXPECT_EQ(larger->fontName(), "DejaVuSansCondensed");
  EXPECT_EQ(larger->familyName(), font->familyName());
  EXPECT_EQ(larger->pointSize(), 20);
  EXPECT_EQ(font->pointSize(), 12);

  EXPECT_TRUE(font->isEqual(*UIFont::withName("DejaVuSansCondensed", 12)));
  EXPECT_FALSE(font->isEqual(*larger));
}

}  // namespace
}  // namespace platform
