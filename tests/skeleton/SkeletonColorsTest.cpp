/*
 * Checks the skeleton colours. The default colour resolves to a light or a dark grey by the trait
 * collection's interface style, and an unspecified style resolves as light. isLight weighs the
 * colour components. The complementary colour scales brightness by style while keeping hue,
 * saturation and alpha. The traits helper builds a trait collection with only the interface style
 * set.
 */
#include "skeleton/SkeletonColors.h"

#include <gtest/gtest.h>

#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::UIColor;
using platform::UITraitCollection;
using platform::UIUserInterfaceStyle;

// Only the interface style is set; every other trait keeps its default.
UITraitCollection traits(UIUserInterfaceStyle style) {
  UITraitCollection collection;
  collection.userInterfaceStyle = style;
  return collection;
}

using SkeletonColorsTest = testing::SkeletonTest;

TEST_F(SkeletonColorsTest, TheDefaultColourIsLightGreyOrDarkGreyByStyle) {
  const auto& color = SkeletonColors::skeletonDefault();

  const auto light = color->resolvedColor(traits(UIUserInterfaceStyle::light))->rgba();
  // These are 236, 240 and 241 over 255, the same components as the "default light" case below.
  EXPECT_DOUBLE_EQ(light.red, 0.9254901960784314);
  EXPECT_DOUBLE_EQ(light.green, 0.9411764705882353);
  EXPECT_DOUBLE_EQ(light.blue, 0.9450980392156862);
  EXPECT_EQ(light.alpha, 1);
  const auto dark = color->resolvedColor(traits(UIUserInterfaceStyle::dark))->rgba();
  // These are 28, 35 and 37 over 255, as in the "default dark" case below.
  EXPECT_DOUBLE_EQ(dark.red, 0.10980392156862745);
  EXPECT_DOUBLE_EQ(dark.green, 0.13725490196078433);
  EXPECT_DOUBLE_EQ(dark.blue, 0.1450980392156863);
  EXPECT_TRUE(color->resolvedColor(traits(UIUserInterfaceStyle::unspecified))
                  ->isEqual(*color->resolvedColor(traits(UIUserInterfaceStyle::light))));
}

TEST_F(SkeletonColorsTest, LightnessWeighsTheComponents) {
  struct Case {
    const char* name;
    std::shared_ptr<UIColor> color;
    bool light;
  };
  // 0.86 of pure green alone counts as light, and full blue alone does not. A grey of exactly 0.5
  // counts as light, so the bound is inclusive. A colour made with withWhite is judged not light
  // even at full white.
  const Case cases[] = {
      {"default light", UIColor::withRed(236.0 / 255, 240.0 / 255, 241.0 / 255, 1), true},
      {"default dark", UIColor::withRed(28.0 / 255, 35.0 / 255, 37.0 / 255, 1), false},
      {"green counts most", UIColor::withRed(0, 0.86, 0, 1), true},
      {"blue counts least", UIColor::withRed(0, 0, 1, 1), false},
      {"exactly one half", UIColor::withRed(0.5, 0.5, 0.5, 1), true},
      {"a grey has two components", UIColor::withWhite(1, 1), false},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(SkeletonColors::isLight(*each.color), each.light) << each.name;
  }
}

TEST_F(SkeletonColorsTest, TheComplementDarkensLightColoursAndBrightensDarkOnes) {
  const auto complement = SkeletonColors::complementaryColor(SkeletonColors::skeletonDefault());

  for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
    const auto base = SkeletonColors::skeletonDefault()->resolvedColor(traits(style))->hsba();
    const auto shifted = complement->resolvedColor(traits(style))->hsba();
    // The light grey is darkened to 0.94 of its brightness and the dark grey brightened to 1.35 of
    // it.
    const double factor = style == UIUserInterfaceStyle::light ? 0.94 : 1.35;
    EXPECT_NEAR(shifted.brightness, base.brightness * factor, 1e-9);
    EXPECT_NEAR(shifted.hue, base.hue, 1e-9);
    EXPECT_NEAR(shifted.saturation, base.saturation, 1e-9);
    EXPECT_EQ(shifted.alpha, base.alpha);
  }
}

}  // namespace
}  // namespace morvik
