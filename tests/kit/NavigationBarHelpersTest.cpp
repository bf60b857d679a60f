/*
 * Checks two navigation bar helpers. addBottomLine hides the bar's own shadow and adds a line of
 * the given colour and thickness just below the bar. setTwoLineTitle builds a title view of two
 * labels, 35 points high and as wide as the wider line. A fixed-advance text engine makes text
 * widths predictable.
 */
#include "kit/NavigationBarHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/appearance/Palette.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UINavigationBar.h"
#include "platform/uikit/text/UILabel.h"
#include "tests/support/FixedAdvanceTextEngine.h"
#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using platform::CGRect;

class NavigationBarHelpersTest : public testing::MainLoopTest {
protected:
  // While it lives, each character advances half the font's point size: 10 points at size 20 and 5
  // at size 10.
  testing::ScopedTextEngine textEngine;
};

TEST_F(NavigationBarHelpersTest, TheBottomLineReplacesTheBarsShadowJustUnderTheBar) {
  const auto window = platform::make<platform::UIWindow>(CGRect{0, 0, 390, 844});
  const auto navigation =
      platform::make<platform::UINavigationController>(platform::make<platform::UIViewController>());
  window->setRootViewController(navigation);
  const auto& bar = navigation->navigationBar();
  // A snapshot taken before the helper runs, so the test can show that the line is a new subview.
  const auto before = bar->subviews();

  addBottomLine(*navigation, Palette::separatorLine(), 1);
  window->layoutIfNeeded();

  EXPECT_TRUE(bar->hidesShadow());
  const auto line = bar->subviews().back();
  ASSERT_EQ(std::ranges::find(before, line), before.end());
  // The line starts at the bar's height (just below its bounds), spans the full width and is 1
  // point thick.
  EXPECT_EQ(line->frame(), (CGRect{0, bar->bounds().height(), bar->bounds().width(), 1}));
}

TEST_F(NavigationBarHelpersTest, TheTwoLineTitleIsThirtyFiveHighAndAsWideAsTheWiderLine) {
  const auto font = platform::UIFont::systemFont(20);
  const auto smallFont = platform::UIFont::systemFont(10);
  const struct {
    std::string title, subtitle;
    platform::CGFloat width;
  } cases[] = {
      {"Morvik", "id", 60},            // six characters at 10 points each
      {"ID", "accounts.example", 80},  // sixteen at 5
  };
  for (const auto& [title, subtitle, width] : cases) {
    SCOPED_TRACE(title);
    const auto item = platform::make<platform::UINavigationItem>();
    setTwoLineTitle(*item, {title, font, platform::UIColor::black()}, {subtitle, smallFont, platform::UIColor::gray()});
    ASSERT_NE(item->titleView(), nullptr);
    EXPECT_EQ(item->titleView()->frame(), (CGRect{0, 0, width, 35}));
    ASSERT_EQ(item->titleView()->subviews().size(), 2U);
    // The second subview is the subtitle label, centred under the title.
    const auto subtitleLabel = std::dynamic_pointer_cast<platform::UILabel>(item->titleView()->subviews()[1]);
    ASSERT_NE(subtitleLabel, nullptr);
    EXPECT_EQ(subtitleLabel->text(), subtitle);
    EXPECT_EQ(subtitleLabel->textAlignment(), platform::NSTextAlignment::center);
  }
}

}  // namespace
}  // namespace morvik
