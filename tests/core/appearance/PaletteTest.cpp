/*
 * Tests the Palette colour set, which falls into three kinds. Dynamic colours are built anew on
 * each access and resolve to a dark value only for the dark style. Fixed colours are built once
 * and returned by reference. The theme colour starts as the primaryGreen object and follows
 * whatever setThemeColor installs, going back to green when given nullptr.
 */
#include "core/appearance/Palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace morvik {
namespace {

using platform::UIColor;
using platform::UIUserInterfaceStyle;

// Trait collection with only the appearance style set.
platform::UITraitCollection styled(UIUserInterfaceStyle style) {
  platform::UITraitCollection traits;
  traits.userInterfaceStyle = style;
  return traits;
}

// Components as 0 to 255 and the alpha in thousandths, so a table reads as the palette is written.
struct Shade {
  long red, green, blue, alphaMille;
  friend bool operator==(const Shade&, const Shade&) = default;
};
void PrintTo(const Shade& shade, std::ostream* stream) {
  *stream << "(" << shade.red << ", " << shade.green << ", " << shade.blue << ", alpha " << shade.alphaMille
          << "/1000)";
}

// Resolves the colour first, so fixed and dynamic colours can be checked the same way.
Shade shadeOf(const UIColor& color, UIUserInterfaceStyle style) {
  const auto rgba = color.resolvedColor(styled(style))->rgba();
  return {std::lround(rgba.red * 255), std::lround(rgba.green * 255), std::lround(rgba.blue * 255),
          std::lround(rgba.alpha * 1000)};
}

TEST(PaletteTest, DynamicColoursTakeTheirDarkValueOnlyForTheDarkStyle) {
  const struct {
    std::string name;
    // Accessors that return a new shared_ptr by value, unlike the fixed colours below, which
    // return a reference.
    std::shared_ptr<UIColor> (*color)();
    Shade light, dark;
  } cases[] = {
      {"cardBackground", Palette::cardBackground, {255, 255, 255, 1000}, {31, 31, 31, 1000}},
      {"logoShadow", Palette::logoShadow, {106, 193, 156, 1000}, {106, 193, 156, 1000}},
      {"sheetBackground", Palette::sheetBackground, {255, 255, 255, 1000}, {39, 39, 39, 1000}},
      {"primaryText", Palette::primaryText, {8, 8, 8, 1000}, {255, 255, 255, 1000}},
      {"secondaryText", Palette::secondaryText, {8, 8, 8, 500}, {255, 255, 255, 500}},
      {"brandGreen", Palette::brandGreen, {20, 143, 43, 1000}, {36, 178, 62, 1000}},
      {"listGradientStart", Palette::listGradientStart, {255, 255, 255, 1000}, {70, 68, 80, 1000}},
      {"listGradientEnd", Palette::listGradientEnd, {255, 255, 255, 1000}, {63, 86, 99, 1000}},
      {"closeButtonFill", Palette::closeButtonFill, {8, 8, 8, 20}, {255, 255, 255, 60}},
      {"overlayDim", Palette::overlayDim, {0, 0, 0, 200}, {0, 0, 0, 600}},
      {"cardShadow", Palette::cardShadow, {0, 0, 0, 100}, {0, 0, 0, 0}},
      {"separatorLine", Palette::separatorLine, {8, 8, 8, 80}, {255, 255, 255, 100}},
      {"cellFill", Palette::cellFill, {8, 8, 8, 60}, {255, 255, 255, 120}},
  };
  for (const auto& [name, color, light, dark] : cases) {
    SCOPED_TRACE(name);
    const auto made = color();
    ASSERT_TRUE(made->isDynamic());
    // Pointer inequality proves each call builds a new object.
    EXPECT_NE(color(), made) << "made anew on each access";
    EXPECT_EQ(shadeOf(*made, UIUserInterfaceStyle::light), light);
    // Unspecified resolves like light, as for the partner theme colour.
    EXPECT_EQ(shadeOf(*made, UIUserInterfaceStyle::unspecified), light);
    EXPECT_EQ(shadeOf(*made, UIUserInterfaceStyle::dark), dark);
  }
}

TEST(PaletteTest, FixedColoursAreMadeOnce) {
  const struct {
    std::string name;
    // Returning a reference lets the test compare identities across calls.
    const std::shared_ptr<UIColor>& (*color)();
    Shade expected;
  } cases[] = {
      {"primaryGreen", Palette::primaryGreen, {33, 160, 56, 1000}},
      {"accentOrange", Palette::accentOrange, {254, 109, 30, 1000}},
      {"borderGray", Palette::borderGray, {118, 118, 118, 1000}},
      {"snackBarBackground", Palette::snackBarBackground, {50, 50, 50, 1000}},
  };
  for (const auto& [name, color, expected] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(color()->isDynamic());
    EXPECT_EQ(color(), color());
    // Resolved under dark on purpose: a fixed colour must not change with the style.
    EXPECT_EQ(shadeOf(*color(), UIUserInterfaceStyle::dark), expected);
  }
  // The stored red is slightly below 50/255 (0.19555 times 255 is about 49.87), so the rounded
  // table passes and this line pins the exact value.
  EXPECT_DOUBLE_EQ(Palette::snackBarBackground()->rgba().red, 0.19555555555555557);
}

TEST(PaletteTest, TheThemeColourStartsAsPrimaryGreenAndFollowsItsReplacement) {
  const auto& green = Palette::primaryGreen();
  // Identity, not equality: the default is the primaryGreen object itself.
  EXPECT_EQ(Palette::themeColor(), green) << "the very object";

  const auto partner = Palette::dynamic(UIColor::black(), UIColor::white());
  Palette::setThemeColor(partner);
  EXPECT_EQ(Palette::themeColor(), partner);
  Palette::setThemeColor(nullptr);
  EXPECT_EQ(Palette::themeColor(), green);
}

}  // namespace
}  // namespace morvik
