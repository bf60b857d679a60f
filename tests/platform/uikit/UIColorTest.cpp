/*
 * Tests UIColor's conversion between RGB and hue, saturation and brightness, the clamping of
 * components on creation, the colour space and component count of the CGColor, value equality, and
 * dynamic colours that resolve per interface style. The two helpers feed most tests: one builds a
 * trait collection that differs from the default only in style, the other a dynamic colour to
 * resolve against it, either explicitly through resolvedColor or implicitly through
 * performAsCurrent and cgColor.
 */
#include "platform/uikit/UIColor.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Only the style is set, so any difference in resolution comes from the style alone.
UITraitCollection styled(UIUserInterfaceStyle style) {
  UITraitCollection traits;
  traits.userInterfaceStyle = style;
  return traits;
}

// Each call makes a new dynamic colour whose provider gives blue for dark and red for every other
// style, light and unspecified included.
std::shared_ptr<UIColor> redOrBlue() {
  return UIColor::dynamic([](const UITraitCollection& traits) {
    return traits.userInterfaceStyle == UIUserInterfaceStyle::dark ? UIColor::withRed(0, 0, 1, 1)
                                                                   : UIColor::withRed(1, 0, 0, 1);
  });
}

TEST(UIColorTest, HueSaturationBrightnessRoundTrip) {
  // The cases cover a near-white, a near-black, a translucent colour, one with a zero channel and
  // a pure grey, whose saturation is zero and whose hue carries no information, yet it must still
  // come back unchanged.
  const UIColor::RGBA cases[] = {
      {0.9254901960784314, 0.9411764705882353, 0.9450980392156862, 1},
      {0.10980392156862745, 0.13725490196078433, 0.1450980392156863, 1},
      {0.2, 0.6, 0.1, 0.5},
      {1, 0, 0.5, 1},
      {0.5, 0.5, 0.5, 1},
  };
  for (const auto& rgba : cases) {
    const auto hsba = UIColor::withRed(rgba.red, rgba.green, rgba.blue, rgba.alpha)->hsba();
    const auto back = UIColor::withHue(hsba.hue, hsba.saturation, hsba.brightness, hsba.alpha)->rgba();
    // A tolerance of 1e-12 allows only floating-point rounding, so the round trip must be exact in
    // principle.
    EXPECT_NEAR(back.red, rgba.red, 1e-12);
    EXPECT_NEAR(back.green, rgba.green, 1e-12);
    EXPECT_NEAR(back.blue, rgba.blue, 1e-12);
    EXPECT_NEAR(back.alpha, rgba.alpha, 1e-12);
  }
}

TEST(UIColorTest, HueSaturationBrightnessAreClampedOnCreation) {
  // A light colour made brighter by 35 % stops at full brightness.
  const auto light = UIColor::withRed(0.8, 0.4, 0.4, 1)->hsba();
  // Brightness is the largest channel, 0.8 here; 0.8 × 1.35 = 1.08, which creation clamps to 1
  // while hue and saturation stay as they were.
  const auto brighter = UIColor::withHue(light.hue, light.saturation, light.brightness * 1.35, light.alpha)->hsba();
  EXPECT_DOUBLE_EQ(brighter.brightness, 1);
  EXPECT_NEAR(brighter.hue, light.hue, 1e-12);
  EXPECT_NEAR(brighter.saturation, light.saturation, 1e-12);

  // Brightness −1 clamps to 0, which is black whatever the clamped hue and saturation are, so red
  // is 0; alpha 7 clamps to 1.
  const auto clamped = UIColor::withHue(-0.5, 2, -1, 7)->rgba();
  EXPECT_EQ(clamped.red, 0);
  EXPECT_EQ(clamped.alpha, 1);
}

TEST(UIColorTest, ComponentCountFollowsTheColourSpace) {
  // Greyscale colours carry white plus alpha, two components; RGB and Display P3 colours carry
  // four.
  EXPECT_EQ(UIColor::white()->cgColor()->numberOfComponents(), 2U);
  EXPECT_EQ(UIColor::withWhite(0.3, 1)->cgColor()->numberOfComponents(), 2U);
  EXPECT_EQ(UIColor::withRed(1, 1, 1, 1)->cgColor()->numberOfComponents(), 4U);
  EXPECT_EQ(UIColor::withDisplayP3(0.76, 0.77, 0.76, 1)->cgColor()->numberOfComponents(), 4U);
  // Only a greyscale colour gives a white value; an RGB white gives none even though it looks the
  // same.
  EXPECT_EQ(UIColor::white()->whiteAndAlpha(), (std::pair<CGFloat, CGFloat>{1, 1}));
  EXPECT_EQ(UIColor::withRed(1, 1, 1, 1)->whiteAndAlpha(), std::nullopt);
}

TEST(UIColorTest, EqualityIsByValueInOneColourSpace) {
  // EXPECT_EQ here compares the shared pointers, so clear() hands back the same object each time.
  EXPECT_EQ(UIColor::clear(), UIColor::clear());  // one object
  EXPECT_TRUE(UIColor::clear()->isEqual(*UIColor::withWhite(0, 0)));
  // Equal values in different colour spaces are unequal: greyscale clear matches greyscale white 0
  // alpha 0 but not RGB 0, 0, 0, 0.
  EXPECT_FALSE(UIColor::clear()->isEqual(*UIColor::withRed(0, 0, 0, 0)));
  EXPECT_FALSE(UIColor::white()->isEqual(*UIColor::withRed(1, 1, 1, 1)));
  EXPECT_TRUE(UIColor::withRed(0.1, 0.2, 0.3, 1)->isEqual(*UIColor::withRed(0.1, 0.2, 0.3, 1)));
  EXPECT_TRUE(redOrBlue()->isEqual(*redOrBlue()));
  EXPECT_FALSE(redOrBlue()->isEqual(*UIColor::withRed(1, 0, 0, 1)));
  // A different provider that happens to give the same red in light style is still unequal to the
  // red-or-blue colour.
  EXPECT_FALSE(
      redOrBlue()->isEqual(*UIColor::dynamic([](const UITraitCollection&) { return UIColor::withRed(1, 0, 0, 1); })));
}

TEST(UIColorTest, DynamicColoursResolvePerStyleAndStayDynamicThroughAlphaCopies) {
  const auto color = redOrBlue();
  // Unspecified style takes the provider's red branch.
  EXPECT_TRUE(color->resolvedColor(styled(UIUserInterfaceStyle::unspecified))->isEqual(*UIColor::withRed(1, 0, 0, 1)));
  EXPECT_TRUE(color->resolvedColor(styled(UIUserInterfaceStyle::dark))->isEqual(*UIColor::withRed(0, 0, 1, 1)));

  // The copy stays dynamic and applies alpha 0.5 to whichever colour the style picks, so it equals
  // another faded red-or-blue but not the unfaded one.
  const auto faded = color->withAlphaComponent(0.5);
  EXPECT_TRUE(faded->isDynamic());
  EXPECT_TRUE(faded->resolvedColor(styled(UIUserInterfaceStyle::dark))->isEqual(*UIColor::withRed(0, 0, 1, 0.5)));
  EXPECT_TRUE(faded->isEqual(*redOrBlue()->withAlphaComponent(0.5)));
  EXPECT_FALSE(faded->isEqual(*color));
}

TEST(UIColorTest, CGColorResolvesWithTheCurrentTraitsAndStaysFixed) {
  // cgColor resolves against whatever traits are current when it is called; the lambda writes the
  // result out to this variable.
  CGColorRef dark;
  styled(UIUserInterfaceStyle::dark).performAsCurrent([&] { dark = redOrBlue()->cgColor(); });
  EXPECT_EQ(dark->components(), (std::vector<CGFloat>{0, 0, 1, 1}));
  styled(UIUserInterfaceStyle::light).performAsCurrent([&] {
    // Under light, systemBackground gives white in greyscale (two components), while the CGColor
    // taken under dark still holds blue.
    EXPECT_EQ(UIColor::systemBackground()->cgColor()->components(), (std::vector<CGFloat>{1, 1}));
    EXPECT_EQ(dark->components(), (std::vector<CGFloat>{0, 0, 1, 1}));
  });
}

TEST(UIColorTest, NamedColoursHaveThePlatformValues) {
  const auto dark = styled(UIUserInterfaceStyle::dark);
  const auto light = styled(UIUserInterfaceStyle::light);
  EXPECT_TRUE(UIColor::systemBackground()->resolvedColor(light)->isEqual(*UIColor::white()));
  EXPECT_TRUE(UIColor::systemBackground()->resolvedColor(dark)->isEqual(*UIColor::black()));
  // The named values are given as 8-bit channels over 255, e.g. 122/255 ≈ 0.478 for green.
  EXPECT_TRUE(UIColor::systemBlue()->resolvedColor(light)->isEqual(*UIColor::withRed(0, 122 / 255.0, 1, 1)));
  EXPECT_TRUE(UIColor::systemBlue()->resolvedColor(dark)->isEqual(*UIColor::withRed(10 / 255.0, 132 / 255.0, 1, 1)));
  // gray is greyscale, systemGray is RGB; each compares equal only to a colour in its own space.
  EXPECT_TRUE(UIColor::gray()->isEqual(*UIColor::withWhite(0.5, 1)));
  EXPECT_TRUE(UIColor::systemGray()->isEqual(*UIColor::withRed(142 / 255.0, 142 / 255.0, 147 / 255.0, 1)));
  EXPECT_EQ(UIColor::black()->cgColor()->components(), (std::vector<CGFloat>{0, 1}));
}

TEST(UIColorTest, DisplayP3ConvertsToSRGBForDrawing) {
  // The sRGB components are not clipped: P3 red gives red above 1 and green below 0.
  const auto [red, green, blue, alpha] = UIColor::withDisplayP3(1, 0, 0, 1)->cgColor()->sRGBComponents();
  EXPECT_GT(red, 1);  // P3 red lies outside sRGB
  EXPECT_LT(green, 0);
  EXPECT_EQ(alpha, 1);
  // A neutral P3 grey keeps equal channels and stays at 0.5 in sRGB to within 1e-6.
  const auto grey = UIColor::withDisplayP3(0.5, 0.5, 0.5, 1)->rgba();
  EXPECT_NEAR(grey.red, 0.5, 1e-6);
  EXPECT_NEAR(grey.blue, 0.5, 1e-6);
}

}  // namespace
}  // namespace platform
