#include "platform/uikit/text/UILabel.h"

#include <gtest/gtest.h>

#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/FixedAdvanceTextEngine.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"

namespace platform {
namespace {

using Pixel = RenderedImage::Pixel;

// Sizes by hand: a character advances half the font size, a line is 1.2
// times it; the screen is 2x, so sizes round up to half points.
class UILabelTest : public ::testing::Test {
protected:
  std::shared_ptr<UILabel> label(const std::string& text, CGFloat fontSize = 10) {
    auto view = make<UILabel>();
    view->setText(text);
    view->setFont(UIFont::systemFont(fontSize));
    return view;
  }

  morvik::testing::ScopedScreen screen{UIDeviceProfile::phone375x667()};
  morvik::testing::ScopedTextEngine engine;
};

TEST_F(UILabelTest, StartsAsTheSystemFontOf17InTheLabelColourOnOneTruncatedLine) {
  const auto view = make<UILabel>();
  EXPECT_EQ(view->font()->fontName(), "DejaVuSans");
  EXPECT_EQ(view->font()->pointSize(), 17);
  EXPECT_TRUE(view->textColor()->isEqual(*UIColor::label()));
  EXPECT_EQ(view->numberOfLines(), 1);
  EXPECT_EQ(view->textAlignment(), NSTextAlignment::natural);
  EXPECT_EQ(view->lineBreakMode(), NSLineBreakMode::byTruncatingTail);
  EXPECT_FALSE(view->text().has_value());
  EXPECT_EQ(view->attributedText(), nullptr);
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{0, 0}));
  EXPECT_FALSE(view->isUserInteractionEnabled());
}

// Which of the two was set stays visible, so a saved state can be put back
// through the same one.
TEST_F(UILabelTest, TextAndAttributedTextAreDistinctStates) {
  const auto view = make<UILabel>();
  const auto attributed =
      make<NSAttributedString>("Ivan", NSAttributedStringAttributes{.font = UIFont::systemFont(20)});

  view->setAttributedText(attributed);
  EXPECT_EQ(view->attributedText(), attributed);
  EXPECT_EQ(view->text(), "Ivan") << "setting attributed text sets text too";

  view->setText("Petr");
  EXPECT_EQ(view->attributedText(), nullptr) << "setting text leaves attributed text absent";
  EXPECT_EQ(view->text(), "Petr");

  view->setAttributedText(nullptr);
  EXPECT_FALSE(view->text().has_value());
  view->setText(std::nullopt);
  EXPECT_FALSE(view->text().has_value());
  EXPECT_EQ(view->attributedText(), nullptr);
}

TEST_F(UILabelTest, TheIntrinsicSizeIsTheTextsRoundedUpToWholePixels) {
  // "Hello" at 17: 5 × 8.5 = 42.5 wide, 20.4 high, which rounds up to 20.5.
  const auto view = label("Hello", 17);
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{42.5, 20.5}));
  // An attributed text measures in its own font.
  view->setAttributedText(
      make<NSAttributedString>("Hello", NSAttributedStringAttributes{.font = UIFont::systemFont(11)}));
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{27.5, 13.5}));
  view->sizeToFit();
  EXPECT_EQ(view->frame().size, (CGSize{27.5, 13.5}));
}

TEST_F(UILabelTest, MoreLinesWrapAtTheGivenWidthAndStopAtTheLimit) {
  // Ten characters of 5 points each: "aaaa bbbb cccc dddd" wraps at 50 into four lines of four.
  const auto view = label("aaaa bbbb cccc dddd");
  EXPECT_EQ(view->sizeThatFits({50, 0}), (CGSize{95, 12})) << "one line unless more are allowed";

  view->setNumberOfLines(0);
  EXPECT_EQ(view->sizeThatFits({50, 0}), (CGSize{45, 24}));
  EXPECT_EQ(view->sizeThatFits({20, 0}), (CGSize{20, 48}));
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{95, 12})) << "no width to wrap at";
  // A view not laid out yet has no width: its first pass measures the text
  // once, unwrapped, instead of wrapped at nothing and again at the width.
  EXPECT_EQ(view->sizeThatFits({0, 0}), (CGSize{95, 12}));
  EXPECT_EQ(view->intrinsicContentHeight(0), 12);
  EXPECT_EQ(view->sizeThatFits({95, 0}), (CGSize{95, 12})) << "the unwrapped text fits";
  EXPECT_EQ(view->sizeThatFits({95 - 1e-7, 0}), (CGSize{95, 12})) << "a solved width's rounding error";
  EXPECT_EQ(view->sizeThatFits({94.5, 0}), (CGSize{70, 24}));
  view->setPreferredMaxLayoutWidth(20);
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{20, 48}));

  view->setNumberOfLines(3);
  EXPECT_EQ(view->sizeThatFits({20, 0}), (CGSize{20, 36}));
}

// A label keeps the sizes it measured until its content changes, but never
// past a change of the screen's scale or of the text engine.
TEST_F(UILabelTest, AKeptSizeFollowsTheScreensScaleAndTheTextEngine) {
  // "Hello" at 17: 20.4 high, rounded up to half points at 2x and to thirds at 3x.
  const auto view = label("Hello", 17);
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{42.5, 20.5}));
  {
    morvik::testing::ScopedScreen third{UIDeviceProfile::phone390x844()};
    EXPECT_NEAR(view->intrinsicContentSize().height, 62.0 / 3, 1e-9);
  }
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{42.5, 20.5}));
  {
    morvik::testing::ScopedTextEngine real{nullptr};
    EXPECT_NE(view->intrinsicContentSize(), (CGSize{42.5, 20.5})) << "measured by the real engine";
  }
  EXPECT_EQ(view->intrinsicContentSize(), (CGSize{42.5, 20.5}));
}

TEST_F(UILabelTest, ConstraintLayoutGivesAWrappingLabelTheHeightAtItsSolvedWidth) {
  const auto container = make<UIView>(CGRect{0, 0, 50, 200});
  const auto view = label("aaaa bbbb cccc dddd");
  view->setNumberOfLines(0);
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  container->addSubview(view);
  NSLayoutConstraint::activateConstraints({
      view->leadingAnchor()->constraintEqualToAnchor(container->leadingAnchor()),
      view->trailingAnchor()->constraintEqualToAnchor(container->trailingAnchor()),
      view->topAnchor()->constraintEqualToAnchor(container->topAnchor()),
  });
  container->layoutIfNeeded();
  EXPECT_EQ(view->frame(), (CGRect{0, 0, 50, 24}));
}

// The test engine draws each character as a box of its advance by the font size.
TEST_F(UILabelTest, DrawsItsLinesCentredVerticallyAndAlignedInTheBounds) {
  const auto view = label("ab");
  view->setFrame({0, 0, 40, 20});
  view->setTextColor(UIColor::withRed(1, 0, 0, 1));
  const Pixel red{255, 0, 0, 255};
  const Pixel none{0, 0, 0, 0};
  // The line is 12 high in a 20-point box: its top at 4, its boxes 10 high.
  const struct {
    NSTextAlignment alignment;
    CGFloat firstX;
  } rows[] = {{NSTextAlignment::left, 0},
              {NSTextAlignment::natural, 0},
              {NSTextAlignment::center, 15},
              {NSTextAlignment::right, 30}};
  for (const auto& row : rows) {
    view->setTextAlignment(row.alignment);
    const RenderedImage image = ViewRenderer::render(*view, 2);
    const auto where = "alignment " + std::to_string(static_cast<long>(row.alignment));
    EXPECT_EQ(image.pixelAtPoint({row.firstX + 0.5, 4.5}), red) << where;
    EXPECT_EQ(image.pixelAtPoint({row.firstX + 9.5, 13.5}), red) << where;
    EXPECT_EQ(image.pixelAtPoint({row.firstX + 10.5, 8}), none) << where;
    EXPECT_EQ(image.pixelAtPoint({row.firstX + 5, 3.5}), none) << where;
  }
  view->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
  view->setTextAlignment(NSTextAlignment::natural);
  EXPECT_EQ(ViewRenderer::render(*view, 2).pixelAtPoint({30.5, 8}), red) << "natural is right in right-to-left";
}

TEST_F(UILabelTest, DrawsOnlyTheLinesItsHeightHoldsEndingTheLastWithAnEllipsis) {
  const auto view = label("aaaa bbbb cccc");
  view->setNumberOfLines(0);
  view->setFrame({0, 0, 25, 24});
  const RenderedImage image = ViewRenderer::render(*view, 2);
  const Pixel black{0, 0, 0, 255};
  EXPECT_EQ(image.pixelAtPoint({2, 2}), black);
  EXPECT_EQ(image.pixelAtPoint({22, 14}), black) << "the ellipsis ends the second line";
  EXPECT_EQ(image.pixelAtPoint({17, 14}), black);
}

// Text left in its default colour must stay readable when the style turns
// dark, as every label and text view of the SDK's dark screens relies on.
TEST_F(UILabelTest, DefaultTextIsBlackInLightStyleAndWhiteInDark) {
  const auto view = label("a");
  view->setFrame({0, 0, 10, 12});
  const struct {
    UIUserInterfaceStyle style;
    Pixel ink;
  } rows[] = {{UIUserInterfaceStyle::light, {0, 0, 0, 255}}, {UIUserInterfaceStyle::dark, {255, 255, 255, 255}}};
  for (const auto& row : rows) {
    view->setOverrideUserInterfaceStyle(row.style);
    EXPECT_EQ(ViewRenderer::render(*view, 2).pixelAtPoint({2, 6}), row.ink);
  }
  view->setTextColor(nullptr);
  EXPECT_TRUE(view->textColor()->isEqual(*UIColor::label())) << "clearing the colour gives the default back";
}

}  // namespace
}  // namespace platform
