#include "core/appearance/Palette.h"

#include <gtest/gtest.h>

namespace morvik {
namespace {

platform::UITraitCollection styled(platform::UIUserInterfaceStyle style) {
  platform::UITraitCollection traits;
  traits.userInterfaceStyle = style;
  return traits;
}

bool resolvesTo(const platform::UIColor& color, platform::UIUserInterfaceStyle style,
                const std::shared_ptr<platform::UIColor>& expected) {
  return color.resolvedColor(styled(style))->isEqual(*expected);
}

TEST(PaletteTest, DynamicColoursTakeTheirDarkValueOnlyForTheDarkStyle) {
  const auto background = Palette::sheetBackground();
  ASSERT_TRUE(background->isDynamic());
  const auto dark = platform::UIColor::withRed(39 / 255.0, 39 / 255.0, 39 / 255.0, 1);
  EXPECT_TRUE(resolvesTo(*background, platform::UIUserInterfaceStyle::dark, dark));
  EXPECT_TRUE(resolvesTo(*background, platform::UIUserInterfaceStyle::light, platform::UIColor::white()));
  EXPECT_TRUE(resolvesTo(*background, platform::UIUserInterfaceStyle::unspecified, platform::UIColor::white()));
}

TEST(PaletteTest, TheThemeColourStartsAsPrimaryGreenAndFollowsItsReplacement) {
  const auto& green = Palette::primaryGreen();
  EXPECT_TRUE(green->isEqual(*platform::UIColor::withRed(33 / 255.0, 160 / 255.0, 56 / 255.0, 1)));
  EXPECT_EQ(Palette::primaryGreen(), green) << "made once";
  EXPECT_EQ(Palette::themeColor(), green) << "the very object";

  const auto partner = Palette::dynamic(platform::UIColor::black(), platform::UIColor::white());
  Palette::setThemeColor(partner);
  EXPECT_EQ(Palette::themeColor(), partner);
  Palette::setThemeColor(nullptr);
  EXPECT_EQ(Palette::themeColor(), green);
}

}  // namespace
}  // namespace morvik
