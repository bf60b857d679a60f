/*
 * Checks CatErrorView's layout at both picture sizes, its texts, fonts and theme colours, and that
 * the reload button calls the action given at construction. The near helper compares frames with a
 * 0.001 allowance, because edges rounded to pixels can shift a size slightly.
 */
#include "kit/state/CatErrorView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/appearance/Palette.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::CGSize;

class CatErrorViewTest : public testing::SdkTest {};

// Frames rounded to pixels edge by edge may miss a size by a rounding error.
::testing::AssertionResult near(const CGRect& actual, const CGRect& expected) {
  // The largest of the four differences decides the result, and a failure prints the actual frame.
  const double error =
      std::max({std::abs(actual.minX() - expected.minX()), std::abs(actual.minY() - expected.minY()),
                std::abs(actual.width() - expected.width()), std::abs(actual.height() - expected.height())});
  if (error < 0.001) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.minX() << ", " << actual.minY() << ", " << actual.width()
                                       << ", " << actual.height() << ")";
}

TEST_F(CatErrorViewTest, TheCompactFlagChoosesThePictureAndTheButtonStaysTheSame) {
  const struct {
    bool compact;
    CGSize picture;
  } cases[] = {{true, {75, 58}}, {false, {155, 122}}};
  for (const auto& [compact, picture] : cases) {
    SCOPED_TRACE(compact);
    // No reload action is given, since the layout does not depend on it.
    const auto view = platform::make<CatErrorView>(compact, nullptr);
    view->setFrame({0, 0, 390, 600});
    view->layoutIfNeeded();

    // The picture lives inside the stack view, so its frame is converted to the view's own
    // coordinates before it is compared with the wires, which are a direct subview.
    const CGRect cat = view->convertFrom(view->imageUIView()->frame(), view->stackView().get());
    EXPECT_TRUE(near(cat, {cat.origin, picture}));
    EXPECT_TRUE(near(view->wiresImageView()->frame(), cat)) << "the wires lie on the cat";
    // The button is 343 by 40 in both modes; only its origin is left free.
    EXPECT_TRUE(near(view->reloadButton()->frame(), {view->reloadButton()->frame().origin, {343, 40}}));
    EXPECT_EQ(view->subviews().back(), view->wiresImageView()) << "drawn above the stack";
    EXPECT_EQ(view->overlayView()->frame(), (CGRect{0, 0, 390, 600}));
    EXPECT_TRUE(view->overlayView()->isHidden());
  }
}

TEST_F(CatErrorViewTest, ShowsItsTextsInTheThemeAndReloadsOnATap) {
  const auto partner = Palette::dynamic(platform::UIColor::black(), platform::UIColor::white());
  // The theme is global, and the button and wires must hold this colour itself.
  Palette::setThemeColor(partner);
  int reloads = 0;
  const auto view = platform::make<CatErrorView>(false, [&] { ++reloads; });

  EXPECT_EQ(view->titleLabel()->text(), "Oh, the mistake came out");
  EXPECT_EQ(view->subtitleLabel()->text(), "Check here later — we'll have time to load it by your return");
  EXPECT_EQ(view->subtitleLabel()->numberOfLines(), 2);
  EXPECT_EQ(view->reloadButton()->title(platform::UIControlState::normal()), "Try again");
  EXPECT_EQ(view->reloadButton()->backgroundColor(), partner);
  EXPECT_EQ(view->wiresImageView()->tintColor(), partner);
  EXPECT_EQ(view->titleLabel()->font()->fontName(), "QVSansText-Medium");
  EXPECT_EQ(view->reloadButton()->titleLabel()->font()->fontName(), "QVSansText-Semibold");

  view->reloadButton()->sendActions(platform::UIControlEvents::touchUpInside());
  EXPECT_EQ(reloads, 1);
  // A view built without an action must take a tap without failing; no expectation follows it.
  const auto withoutAction = platform::make<CatErrorView>(true, nullptr);
  withoutAction->reloadButton()->sendActions(platform::UIControlEvents::touchUpInside());
}

}  // namespace
}  // namespace morvik
