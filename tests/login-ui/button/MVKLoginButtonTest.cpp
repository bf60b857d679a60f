/*
 * Tests how a login button made by withType derives its height, logo size, font size and minimum
 * width from the desired size and its title. The tests also cover what the button reports to
 * analytics when made, how a masked name in the shared keychain turns into a personalised title,
 * and the colours, border and corners of each style. Further tests check how the loader swaps with
 * the logo and title, and how raw values map to the enums. The fixture's text engine makes each
 * character half its measuring size wide, so widths are whole products of character counts. Every
 * test starts with the default configuration cached.
 */
#include "login-ui/button/MVKLoginButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "tests/login-ui/button/LoginButtonTesting.h"

namespace morvik {
namespace {

using platform::CGSize;
using platform::UIControlState;

class MVKLoginButtonTest : public testing::LoginButtonTest {
protected:
  MVKLoginButtonTest() { cacheDefaultConfig(); }

  static std::string title(const MVKLoginButton& button) {
    // Maps an absent title to a visible placeholder, so a failed comparison prints it instead of
    // an empty optional.
    return button.title(UIControlState::normal()).value_or("<none>");
  }
};

// "  Login with Morvik ID" is 22 characters: 22 × 8 at the measuring size of
// 16, plus three logos of 16.
constexpr double kMinimumWidth = 22 * 8 + 3 * 16;

// With only a style given, the button is 30 high and reports its measured minimum of 22 × 8 + 3 ×
// 16 = 176 + 48 = 224 as its width.
TEST_F(MVKLoginButtonTest, TheShortFormIsThirtyHighAtItsMeasuredMinimumAndReportsTheWidth) {
  const auto button = MVKLoginButton::withType(MVKLoginButtonStyle::green, {});
  const auto& settings = *button->implementation().settings;

  EXPECT_EQ(settings.height(), 30);
  EXPECT_EQ(settings.width(), kMinimumWidth);
  EXPECT_EQ(settings.logoSize(), (CGSize{16, 16}));
  EXPECT_EQ(settings.fontSize(), 14);
  EXPECT_EQ(title(*button), "  Login with Morvik ID");

  const auto reports = analytics.reports();
  // Asserted before indexing, so a missing report fails here instead of reading past the vector.
  ASSERT_EQ(reports.size(), 2U);
  // The width event comes before loginShow. It carries 50.0 as the view width, beside the measured
  // 224.0.
  EXPECT_EQ(reports[0].event, AnalyticsEvent::wrongButtonSize);
  EXPECT_EQ(reports[0].parameters.at("widthView"), "50.0");
  EXPECT_EQ(reports[0].parameters.at("measuredWidthView"), "224.0");
  EXPECT_EQ(reports[1].event, AnalyticsEvent::loginShow);
  EXPECT_EQ(reports[1].parameters.at("colorView"), "green");
  EXPECT_EQ(reports[1].parameters.at("heightView"), "30.0");
  EXPECT_EQ(reports[1].parameters.at("widthView"), "224.0");
  EXPECT_EQ(reports[1].parameters.at("personalView"), "0");
  // The store holds the settings the button uses, so a later login click reports the same look.
  EXPECT_EQ(store->loginButtonSettings(), button->implementation().settings) << "the login click reports this look";
}

// The desired height is clamped into bands. Below 28 it rises to 28 (20 → 28). From 33 to 34 it
// drops to 32. 35 starts the band with the 22-point logo, and 49 and 50 drop to 48. From 51 up the
// logo is 26 and the font 16, with 64 as the cap (100 → 64).
TEST_F(MVKLoginButtonTest, TheDesiredHeightFallsIntoItsBand) {
  const struct {
    double desired, height, logo, font;
  } bands[] = {
      {20, 28, 16, 14}, {27.9, 28, 16, 14}, {28, 28, 16, 14}, {30, 30, 16, 14}, {33, 32, 16, 14},  {34, 32, 16, 14},
      {35, 35, 22, 14}, {49, 48, 22, 14},   {50, 48, 22, 14}, {51, 51, 26, 16}, {100, 64, 26, 16},
  };
  for (const auto& [desired, height, logo, font] : bands) {
    SCOPED_TRACE(desired);
    const auto button =
        MVKLoginButton::withType(MVKLoginButtonStyle::white, MVKLoginButtonTextType::morvikId, {400, desired}, {});
    const auto& settings = *button->implementation().settings;
    EXPECT_EQ(settings.height(), height);
    EXPECT_EQ(settings.logoSize(), (CGSize{logo, logo}));
    EXPECT_EQ(settings.fontSize(), font);
    // A width of 400 exceeds every title's minimum, so the desired width stands unchanged.
    EXPECT_EQ(settings.width(), 400) << "wide enough for any title";
  }
  for (const auto& report : analytics.reports()) {
    EXPECT_EQ(report.event, AnalyticsEvent::loginShow) << "no width event for a wide button";
  }
}

// The minimum is characters × per-character width + 3 × logo. The per-character width is 8 at font
// 14 and 9 at font 16, half of a measuring size two points above the font. For example, "continue"
// at height 40 is in the 22-point logo band: 25 × 8 + 66 = 266.
TEST_F(MVKLoginButtonTest, TheMinimumFollowsTheTitleTheLogoAndTheFont) {
  const struct {
    MVKLoginButtonTextType textType;
    double desiredHeight, minimum;
  } cases[] = {
      {MVKLoginButtonTextType::morvikId, 30, 10 * 8 + 3 * 16},              // " Morvik ID"
      {MVKLoginButtonTextType::fillWithMorvikId, 30, 21 * 8 + 3 * 16},      // "  Fill with Morvik ID"
      {MVKLoginButtonTextType::continueWithMorvikId, 40, 25 * 8 + 3 * 22},  // a larger logo
      {MVKLoginButtonTextType::continueWithMorvikId, 60, 25 * 9 + 3 * 26},  // a larger font and logo
  };
  for (const auto& [textType, desiredHeight, minimum] : cases) {
    SCOPED_TRACE(minimum);
    // Width 0 leaves the measured minimum as the button's width.
    const auto button = MVKLoginButton::withType(MVKLoginButtonStyle::green, textType, {0, desiredHeight}, {});
    EXPECT_EQ(button->implementation().settings->width(), minimum);
  }
}

// The " Login as " form holds names of up to 22 visible characters. At 23 the title becomes the
// name behind two spaces. The fill type always uses that two-space form, the short title type
// ignores the name, and an empty name keeps the default title unpersonalised.
TEST_F(MVKLoginButtonTest, ThePersonalisedTitleCountsWhatAPersonSeesAsCharacters) {
  // The default titles have 22 ("login with") and 10 (" Morvik ID") characters;
  // the names below count more bytes and code points than characters.
  const std::string twentyTwo = "Александр Константинов";
  // Twenty-three characters, one past the limit. Each Cyrillic letter takes two bytes in UTF-8.
  const std::string twentyThree = "Александра Константинов";
  // Counts 22 characters because the combining accent joins its letter and the joined family emoji
  // is one character, while both add code points and bytes.
  const std::string twentyTwoWithMarks = "Ива\u0301н 👨‍👩‍👧 Иванович Иванов";
  const struct {
    MVKLoginButtonTextType textType;
    std::string name;
    std::string title;
    bool personalised;
  } cases[] = {
      {MVKLoginButtonTextType::loginWithMorvikId, "Ivan I.", " Login as Ivan I.", true},
      {MVKLoginButtonTextType::loginWithMorvikId, twentyTwo, " Login as " + twentyTwo, true},
      {MVKLoginButtonTextType::loginWithMorvikId, twentyTwoWithMarks, " Login as " + twentyTwoWithMarks, true},
      {MVKLoginButtonTextType::loginWithMorvikId, twentyThree, "  " + twentyThree, true},
      {MVKLoginButtonTextType::fillWithMorvikId, twentyTwo, "  " + twentyTwo, true},
      {MVKLoginButtonTextType::morvikId, "Ivan I.", " Morvik ID", false},
      {MVKLoginButtonTextType::loginWithMorvikId, "", "  Login with Morvik ID", false},
  };
  for (const auto& [textType, name, expectedTitle, personalised] : cases) {
    SCOPED_TRACE(name);
    // Each case overwrites the previous record before its button is made.
    leaveMaskedName(R"({"maskedName": ")" + name + R"("})");
    const auto button = MVKLoginButton::withType(MVKLoginButtonStyle::white, textType, {300, 40}, {});
    EXPECT_EQ(title(*button), expectedTitle);
    // The flag reflects the button made last, so it is checked right after each one.
    EXPECT_EQ(store->isPersonalized(), personalised);
  }
}

TEST_F(MVKLoginButtonTest, AMissingOrUnreadableRecordLeavesTheDefaultTitle) {
  // The record parses but has no maskedName field, which counts the same as no record at all.
  leaveMaskedName(R"({"name": "Ivan I."})");
  const auto button = MVKLoginButton::withType(MVKLoginButtonStyle::white, {});
  EXPECT_EQ(title(*button), "  Login with Morvik ID");
  EXPECT_FALSE(button->attemptToPersonalize());
  EXPECT_FALSE(store->isPersonalized());
}

// Green has no border, a 4-point radius, a 16-point left inset and a highlighted image. At 48
// high, white falls in the 22-point logo band.
TEST_F(MVKLoginButtonTest, EachStyleHasItsLook) {
  const auto green = MVKLoginButton::withType(MVKLoginButtonStyle::green, {});
  EXPECT_TRUE(green->backgroundColor()->isEqual(*Palette::primaryGreen()));
  EXPECT_TRUE(green->titleColor(UIControlState::normal())->isEqual(*platform::UIColor::white()));
  EXPECT_EQ(green->layer()->borderWidth(), 0);
  EXPECT_EQ(green->layer()->cornerRadius(), 4);
  EXPECT_EQ(green->contentEdgeInsets().left, 16);
  ASSERT_NE(green->image(UIControlState::highlighted()), nullptr);
  EXPECT_EQ(green->image(UIControlState::normal())->size(), (CGSize{16, 16}));

  const auto white =
      MVKLoginButton::withType(MVKLoginButtonStyle::white, MVKLoginButtonTextType::morvikId, {200, 48}, {});
  EXPECT_TRUE(white->backgroundColor()->isEqual(*platform::UIColor::white()));
  EXPECT_TRUE(white->titleColor(UIControlState::normal())->isEqual(*platform::UIColor::black()));
  EXPECT_EQ(white->layer()->borderWidth(), 1);
  EXPECT_TRUE(platform::CGColorEqualToColor(white->layer()->borderColor(), Palette::borderGray()->cgColor()));
  EXPECT_EQ(white->image(UIControlState::normal())->size(), (CGSize{22, 22}));
  // The button sizes itself with its own constraints, so a plain addSubview and layout give it the
  // requested 200 × 48 frame.
  EXPECT_FALSE(white->translatesAutoresizingMaskIntoConstraints());
  const auto screen = platform::make<platform::UIView>(platform::CGRect{0, 0, 390, 100});
  screen->addSubview(white);
  screen->layoutIfNeeded();
  EXPECT_EQ(white->frame().size, (CGSize{200, 48}));
}

// Green ignores a border colour and keeps clear both on its layer and in its settings; white
// accepts one. The capsule radius of 24 is half the 48-point height.
TEST_F(MVKLoginButtonTest, BorderColourAndCornersChangeTheLayerAfterwards) {
  const auto green = MVKLoginButton::withType(MVKLoginButtonStyle::green, {});
  green->setBorderColor(platform::UIColor::black());
  EXPECT_TRUE(platform::CGColorEqualToColor(green->layer()->borderColor(), platform::UIColor::clear()->cgColor()));
  EXPECT_TRUE(green->implementation().settings->borderColor()->isEqual(*platform::UIColor::clear()));

  const auto white =
      MVKLoginButton::withType(MVKLoginButtonStyle::white, MVKLoginButtonTextType::loginWithMorvikId, {300, 48}, {});
  white->setBorderColor(platform::UIColor::black());
  EXPECT_TRUE(platform::CGColorEqualToColor(white->layer()->borderColor(), platform::UIColor::black()->cgColor()));
  const struct {
    MVKCornerRadiusStyle style;
    double radius;
  } corners[] = {
      {MVKCornerRadiusStyle::capsule, 24}, {MVKCornerRadiusStyle::square, 0}, {MVKCornerRadiusStyle::rounded, 4}};
  for (const auto& [style, radius] : corners) {
    white->setCornerRadius(style);
    EXPECT_EQ(white->layer()->cornerRadius(), radius);
    EXPECT_EQ(white->implementation().settings->cornerRadius(), radius);
  }
}

// While loading, the title and both images are removed and the loader is centred at (150, 20),
// half of 300 × 40. Hiding the loader restores the personalised title and the logo, and switches
// exclusive touch back on.
TEST_F(MVKLoginButtonTest, TheLoaderTakesThePlaceOfLogoAndTitleAndGivesItBack) {
  leaveMaskedName(R"({"maskedName": "Ivan I."})");
  const auto button =
      MVKLoginButton::withType(MVKLoginButtonStyle::white, MVKLoginButtonTextType::loginWithMorvikId, {300, 40}, {});
  EXPECT_TRUE(button->isLoaderHidden());

  button->setIsLoaderHidden(false);
  EXPECT_FALSE(button->isLoaderHidden());
  EXPECT_EQ(button->title(UIControlState::normal()), std::nullopt);
  EXPECT_EQ(button->image(UIControlState::normal()), nullptr);
  EXPECT_EQ(button->image(UIControlState::highlighted()), nullptr);
  EXPECT_EQ(button->loaderView()->superview(), button);
  EXPECT_TRUE(button->loaderView()->isAnimating());
  EXPECT_EQ(button->loaderView()->center(), (platform::CGPoint{150, 20}));
  EXPECT_TRUE(button->loaderView()->color()->isEqual(*platform::UIColor::systemGray()));
  EXPECT_FALSE(button->loaderView()->isExclusiveTouch());

  button->setIsLoaderHidden(true);
  EXPECT_EQ(button->loaderView()->superview(), nullptr);
  EXPECT_EQ(title(*button), " Login as Ivan I.");
  EXPECT_NE(button->image(UIControlState::normal()), nullptr);
  EXPECT_TRUE(button->loaderView()->isExclusiveTouch());
}

TEST_F(MVKLoginButtonTest, APlainButtonHasNoControllerAndSendsNothing) {
  // Made directly with a frame, the button has default white settings, no applied look and no
  // controller.
  const auto button = platform::make<MVKLoginButton>(platform::CGRect{0, 0, 100, 30});
  EXPECT_EQ(button->implementation().settings->backgroundColor(), MVKLoginButtonStyle::white);
  EXPECT_TRUE(button->isLoaderHidden());
  EXPECT_EQ(button->title(UIControlState::normal()), std::nullopt) << "no appearance applied";
  // Set to true beforehand, so the check below shows the flag stays as it was rather than being
  // written.
  store->setIsPersonalized(true);
  leaveMaskedName(R"({"maskedName": "Ivan I."})");
  EXPECT_TRUE(button->attemptToPersonalize());
  EXPECT_TRUE(store->isPersonalized()) << "only a controller writes the flag";
  EXPECT_TRUE(analytics.events().empty());
}

// Style raw values stop at 1, corner styles at 2, and negative raw values map to no case.
TEST(MVKLoginButtonTypesTest, RawValuesOutsideTheListedOnesHaveNoCase) {
  EXPECT_EQ(MVKLoginButtonStyleFromRawValue(1), MVKLoginButtonStyle::white);
  EXPECT_EQ(MVKLoginButtonStyleFromRawValue(2), std::nullopt);
  EXPECT_EQ(MVKLoginButtonTextTypeFromRawValue(3), MVKLoginButtonTextType::continueWithMorvikId);
  EXPECT_EQ(MVKLoginButtonTextTypeFromRawValue(-1), std::nullopt);
  EXPECT_EQ(MVKCornerRadiusStyleFromRawValue(2), MVKCornerRadiusStyle::capsule);
  EXPECT_EQ(MVKCornerRadiusStyleFromRawValue(3), std::nullopt);
}

}  // namespace
}  // namespace morvik
