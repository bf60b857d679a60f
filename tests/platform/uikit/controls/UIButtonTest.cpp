/*
 * Tests UIButton's per-state titles, colours and images with their fallback to the normal state, a
 * system button's tinting, its intrinsic size, and where layout places the image and the title. A
 * fixed-advance text engine makes text sizes predictable, so every expected frame can be worked
 * out by hand. picture supplies transparent images of a chosen point size.
 */
#include "platform/uikit/controls/UIButton.h"

#include <gtest/gtest.h>

#include "tests/support/FixedAdvanceTextEngine.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

// A transparent picture of `width` by `height` points at 2x.
std::shared_ptr<UIImage> picture(int width, int height) {
  // At scale 2, a picture of width by height points is 2*width by 2*height pixels, one uint32
  // each, so the buffer holds 4*width*height values.
  return make<UIImage>(RenderedImage(2 * width, 2 * height, 2,
                                     std::vector<std::uint32_t>(static_cast<std::size_t>(4 * width * height))));
}

// The title font is the system font of 15: a character is 7.5 wide, a line 18 high.
class UIButtonTest : public ::testing::Test {
protected:
  morvik::testing::ScopedScreen screen{UIDeviceProfile::phone375x667()};
  // Both are members, so the screen profile and the text engine are in place for the whole of each
  // test.
  morvik::testing::ScopedTextEngine engine;
};

TEST_F(UIButtonTest, AStateWithoutItsOwnTitleShowsTheNormalOne) {
  const auto button = make<UIButton>();
  EXPECT_FALSE(button->title(UIControlState::normal()).has_value());
  button->setTitle("Log in", UIControlState::normal());
  button->setTitle("Logging in", UIControlState::highlighted());
  EXPECT_EQ(button->title(UIControlState::disabled()), "Log in");
  EXPECT_EQ(button->title(UIControlState::highlighted()), "Logging in");

  EXPECT_EQ(button->titleLabel()->text(), "Log in");
  button->setHighlighted(true);
  EXPECT_EQ(button->currentTitle(), "Logging in");
  EXPECT_EQ(button->titleLabel()->text(), "Logging in");
  button->setHighlighted(false);

  // Clearing the normal title empties the label too, but the highlighted title is left as it was.
  button->setTitle(std::nullopt, UIControlState::normal());
  EXPECT_FALSE(button->title(UIControlState::normal()).has_value());
  EXPECT_FALSE(button->titleLabel()->text().has_value());
  EXPECT_EQ(button->title(UIControlState::highlighted()), "Logging in");
}

TEST_F(UIButtonTest, TitleColoursAndImagesFallBackToTheNormalStateToo) {
  const auto button = make<UIButton>();
  EXPECT_TRUE(button->titleColor(UIControlState::normal())->isEqual(*UIColor::white())) << "a custom button's default";
  const auto green = UIColor::withRed(0, 1, 0, 1);
  button->setTitleColor(green, UIControlState::normal());
  // selected has no colour of its own, so it gets the normal state's colour.
  EXPECT_EQ(button->titleColor(UIControlState::selected()), green);
  const auto logo = picture(16, 16);
  button->setImage(logo, UIControlState::normal());
  EXPECT_EQ(button->image(UIControlState::highlighted()), logo);
  EXPECT_EQ(button->imageView()->image(), logo);
}

TEST_F(UIButtonTest, ASystemButtonTintsItsTitleAndDrawsPlainImagesAsTemplates) {
  const auto button = UIButton::withType(UIButtonType::system);
  EXPECT_EQ(button->buttonType(), UIButtonType::system);
  const auto orange = UIColor::withRed(1, 0.5, 0, 1);
  button->setTintColor(orange);
  button->setTitle("Reload", UIControlState::normal());
  // A system button's title takes the tint colour.
  EXPECT_EQ(button->titleLabel()->textColor(), orange);
  button->setImage(picture(4, 4), UIControlState::normal());
  // A plain image is shown as a template. An image marked alwaysOriginal is shown as given, as the
  // same object.
  EXPECT_EQ(button->imageView()->image()->renderingMode(), UIImageRenderingMode::alwaysTemplate);
  const auto original = picture(4, 4)->withRenderingMode(UIImageRenderingMode::alwaysOriginal);
  button->setImage(original, UIControlState::normal());
  EXPECT_EQ(button->imageView()->image(), original);
}

TEST_F(UIButtonTest, TheIntrinsicSizeIsImageAndTitleSideBySidePlusTheContentInsets) {
  const auto button = make<UIButton>();
  EXPECT_EQ(button->intrinsicContentSize(), (CGSize{0, 0}));
  button->setTitle("  Log in", UIControlState::normal());
  // Eight characters at 7.5 points each make 60 points of width, on one 18-point line.
  EXPECT_EQ(button->intrinsicContentSize(), (CGSize{60, 18}));
  button->setImage(picture(16, 22), UIControlState::normal());
  button->setContentEdgeInsets({2, 16, 4, 16});
  // Width is 16 + 60 side by side plus 16 + 16 of insets. Height is the taller 22 plus 2 + 4.
  EXPECT_EQ(button->intrinsicContentSize(), (CGSize{16 + 60 + 32, 22 + 6}));
  button->setImageEdgeInsets({0, 0, 0, 5});
  button->setTitleEdgeInsets({0, 5, 0, 0});
  EXPECT_EQ(button->intrinsicContentSize(), (CGSize{108, 28})) << "only content insets count";
}

TEST_F(UIButtonTest, LaysImageAndTitleOutCentredTogetherInsideTheContentInsets) {
  const auto button = make<UIButton>(CGRect{0, 0, 200, 40});
  button->setTitle("  Log in", UIControlState::normal());
  button->setImage(picture(16, 16), UIControlState::normal());
  button->setContentEdgeInsets({0, 16, 0, 16});
  button->layoutIfNeeded();
  // 16 + 60 wide in the 168 between the insets: from 16 + 46 = 62.
  EXPECT_EQ(button->imageView()->frame(), (CGRect{62, 12, 16, 16}));
  // The 16-high image in a 40-point button sits at y 12, and the 18-high title at y 11. The title
  // starts where the image ends: 62 + 16 = 78.
  EXPECT_EQ(button->titleLabel()->frame(), (CGRect{78, 11, 60, 18}));

  // Insets of left 4 and right -4 move the title 4 points right without changing its width, to x
  // 82.
  button->setTitleEdgeInsets({0, 4, 0, -4});
  button->layoutIfNeeded();
  EXPECT_EQ(button->titleLabel()->frame(), (CGRect{82, 11, 60, 18}));

  button->setFrame({0, 0, 60, 40});
  button->layoutIfNeeded();
  // 60 less 32 of insets, less the 16-point image, leaves 12.
  EXPECT_EQ(button->titleLabel()->frame().size.width, 12) << "the title gets what the image leaves";
}

// Icon buttons give their image a rectangle by its edge insets: the image
// sits centred in it at its own size, or shrinks to it when larger.
TEST_F(UIButtonTest, ImageEdgeInsetsBoundTheImageInsteadOfShrinkingItByThemselves) {
  const struct {
    const char* name;
    CGFloat side;
    int imageSide;
    UIEdgeInsets insets;
    CGRect expected;
  } cases[] = {
      {"a 24-point icon in a 44-point bar button", 44, 24, {10, 10, 10, 10}, {10, 10, 24, 24}},
      {"a 24-point icon in a 32-point close button", 32, 24, {4, 4, 4, 4}, {4, 4, 24, 24}},
      {"a larger image shrinks to the inset rectangle", 44, 40, {10, 10, 10, 10}, {10, 10, 24, 24}},
      {"unequal insets move the image by half their difference", 44, 16, {0, 10, 6, 0}, {19, 11, 16, 16}},
      {"insets wider than the button leave no room", 20, 16, {0, 12, 0, 12}, {10, 2, 0, 16}},
  };
  // Unequal insets: 44 less the left 10 gives a 34-wide rectangle from x 10, so the 16-point image
  // sits at 10 + 9 = 19. 44 less the bottom 6 gives 38 high from y 0, so y is 11. Too-wide insets:
  // 20 less 24 is -4, whose centre is 12 - 2 = 10, so the image gets width 0 at x 10.
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto button = make<UIButton>(CGRect{0, 0, row.side, row.side});
    button->setImage(picture(row.imageSide, row.imageSide), UIControlState::normal());
    button->setImageEdgeInsets(row.insets);
    button->layoutIfNeeded();
    EXPECT_EQ(button->imageView()->frame(), row.expected);
  }
}

}  // namespace
}  // namespace platform
