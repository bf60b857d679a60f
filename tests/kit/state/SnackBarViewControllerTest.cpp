/*
 * Checks that SnackBarViewController slides its bar in above the host's safe area, slides it out
 * and detaches it on hide, and dismisses it on a pan only past half its height. The fixture
 * connects an active scene for the host. shownBar builds a bar with a fixed text, shows it and
 * advances the clock, so each test starts with the bar at rest.
 */
#include "kit/state/SnackBarViewController.h"

#include <gtest/gtest.h>

#include "core/appearance/Palette.h"
#include "platform/uikit/gestures/UIGestureRecognizerSimulation.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::UIGestureRecognizerState;

class SnackBarViewControllerTest : public testing::SdkTest {
protected:
  SnackBarViewControllerTest() {
    window = driver.connectScene(platform::UISceneActivationState::foregroundActive, host);
  }

  // Shows a bar and lets its slide finish.
  std::shared_ptr<SnackBarViewController> shownBar() {
    auto bar = platform::make<SnackBarViewController>(host, "Copied to the clipboard");
    bar->show();
    clock.advance(1);
    return bar;
  }

  testing::ApplicationDriver driver;
  std::shared_ptr<platform::UIViewController> host = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindow> window;
};

TEST_F(SnackBarViewControllerTest, ShowingSlidesTheBarUpAboveTheSafeAreaOfTheHost) {
  const auto bar = shownBar();

  EXPECT_TRUE(bar->isSnackBarShown());
  EXPECT_EQ(bar->parent(), host);
  const auto frame = bar->view()->frame();
  // 16-point margins on both sides, hence the host's width minus 32.
  EXPECT_EQ(frame.minX(), 16);
  EXPECT_EQ(frame.width(), host->view()->bounds().width() - 32);
  // The bar's bottom sits 16 points above the safe-area bottom.
  EXPECT_NEAR(frame.maxY(), host->view()->bounds().height() - host->view()->safeAreaInsets().bottom - 16, 0.01);
  EXPECT_EQ(bar->snackBarView()->labelView()->text(), "Copied to the clipboard");
  EXPECT_EQ(bar->snackBarView()->backgroundView()->backgroundColor(), Palette::snackBarBackground());
}

TEST_F(SnackBarViewControllerTest, HidingSlidesItBelowTheSafeAreaThenTakesItOffTheHost) {
  const auto bar = shownBar();
  bar->hide();
  EXPECT_TRUE(bar->isSnackBarShown()) << "on a later turn";

  // A hundredth of a second in, the frame already lies at or below the safe-area bottom, with half
  // a point allowed.
  clock.advance(0.01);
  EXPECT_GE(bar->view()->frame().minY(), host->view()->bounds().height() - host->view()->safeAreaInsets().bottom - 0.5);
  clock.advance(1);
  // After the slide the bar is removed both as a child and from the view tree.
  EXPECT_FALSE(bar->isSnackBarShown());
  EXPECT_EQ(bar->parent(), nullptr);
  EXPECT_EQ(bar->view()->superview(), nullptr);
}

TEST_F(SnackBarViewControllerTest, OnlyASwipeThatEndsBeyondHalfTheBarDismissesIt) {
  // Only an ended pan that moves down more than half the bar's height dismisses it; exactly half,
  // a pan still changing, and an upward pan do not.
  const struct {
    UIGestureRecognizerState state;
    double share;
    bool dismissed;
  } cases[] = {
      {UIGestureRecognizerState::ended, 0.5, false},
      {UIGestureRecognizerState::changed, 0.9, false},
      {UIGestureRecognizerState::ended, -0.9, false},
      {UIGestureRecognizerState::ended, 0.51, true},
  };
  for (const auto& [state, share, dismissed] : cases) {
    SCOPED_TRACE(share);
    const auto bar = shownBar();
    const double height = bar->view()->frame().height();
    // The vertical translation is the given share of the bar's height, e.g. 0.51 of it.
    platform::UIGestureRecognizerSimulation::simulate(*bar->panGestureRecognizer(), state, {0, share * height}, {0, 0});
    clock.advance(1);
    EXPECT_EQ(bar->isSnackBarShown(), !dismissed);
    if (!dismissed) {
      // Bars that stay are hidden so the next row starts with none shown.
      bar->hide();
      clock.advance(1);
    }
  }
}

}  // namespace
}  // namespace morvik
