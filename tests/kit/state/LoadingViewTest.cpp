/*
 * Checks LoadingView: a centred spinner over a hidden overlay, how an activity colour changes the
 * image's rendering mode, and a rotation that runs only while the view is in a window. The
 * fixture's window gives the spinner a place to start turning, and the virtual clock drives the
 * animation and reports what it still has pending.
 */
#include "kit/state/LoadingView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/appearance/Palette.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/SdkTest.h"
#include "tests/support/VirtualClock.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::UIImageRenderingMode;

class LoadingViewTest : public testing::SdkTest {
protected:
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(CGRect{0, 0, 390, 844});
};

TEST_F(LoadingViewTest, TheSpinnerSitsInTheMiddleOverAHiddenDimmingOverlay) {
  const auto spinner = platform::make<LoadingView>(CGRect{0, 0, 300, 200});
  spinner->layoutIfNeeded();

  // The overlay comes first, so the spinner image is drawn above it.
  EXPECT_EQ(spinner->subviews(),
            (std::vector<std::shared_ptr<platform::UIView>>{spinner->overlayView(), spinner->spinnerImageView()}));
  // Centred in 300 × 200: (300 − 40) / 2 = 130 and (200 − 40) / 2 = 80.
  EXPECT_EQ(spinner->spinnerImageView()->frame(), (CGRect{130, 80, 40, 40}));
  EXPECT_EQ(spinner->overlayView()->frame(), (CGRect{0, 0, 300, 200}));
  EXPECT_TRUE(spinner->overlayView()->isHidden());
  EXPECT_FALSE(spinner->isBlockingSuperview());
}

TEST_F(LoadingViewTest, AColourTintsTheImageAsATemplateAndNoneKeepsItsOwnColours) {
  const auto spinner = platform::make<LoadingView>();
  spinner->setActivityColor(Palette::accentOrange());
  EXPECT_EQ(spinner->spinnerImageView()->image()->renderingMode(), UIImageRenderingMode::alwaysTemplate);
  EXPECT_EQ(spinner->spinnerImageView()->tintColor(), Palette::accentOrange());

  // Clearing the colour switches the image back to its own colours.
  spinner->setActivityColor(nullptr);
  EXPECT_EQ(spinner->spinnerImageView()->image()->renderingMode(), UIImageRenderingMode::alwaysOriginal);
}

TEST_F(LoadingViewTest, ItTurnsOnceInTwoSecondsWhileInAWindow) {
  const auto spinner = platform::make<LoadingView>(CGRect{0, 0, 100, 100});
  EXPECT_FALSE(spinner->isRotating()) << "nothing turns off the screen";
  window->addSubview(spinner);
  EXPECT_TRUE(spinner->isRotating());

  // The atan2 of the transform's b and a gives the drawn rotation angle in radians.
  const auto angle = [&] {
    const auto presented = spinner->spinnerImageView()->layer()->presentation()->affineTransform();
    return std::atan2(presented.b, presented.a);
  };
  clock.advance(0.5);
  // Half a second of a two-second turn is a quarter turn, π / 2.
  EXPECT_NEAR(angle(), std::numbers::pi / 2, 0.05) << "a quarter turn";
  clock.advance(2.0);
  // At 2.5 seconds the spinner is one full turn further on and at the same angle, so the rotation
  // repeats.
  EXPECT_NEAR(angle(), std::numbers::pi / 2, 0.05) << "the next turn, as far";
  EXPECT_TRUE(spinner->isRotating());
}

TEST_F(LoadingViewTest, LeavingTheWindowStopsTheTurnAndReleasesTheView) {
  auto spinner = platform::make<LoadingView>(CGRect{0, 0, 100, 100});
  // Watches the spinner without keeping it alive.
  const std::weak_ptr<LoadingView> released = spinner;
  window->addSubview(spinner);
  clock.advance(1.5);

  spinner->removeFromSuperview();
  spinner.reset();
  clock.advance(5);

  // With the view out of the window and its last strong reference dropped, nothing else, such as a
  // running animation, still holds it.
  EXPECT_TRUE(released.expired());
  EXPECT_EQ(testing::VirtualClock::describePendingItems(), "No items pending.") << "nothing left on the clock";
}

TEST_F(LoadingViewTest, ASpinnerBackInAWindowTurnsAgain) {
  const auto spinner = platform::make<LoadingView>(CGRect{0, 0, 100, 100});
  window->addSubview(spinner);
  spinner->removeFromSuperview();
  // Three seconds after removal the turn has not come back on its own.
  clock.advance(3);
  EXPECT_FALSE(spinner->isRotating());

  window->addSubview(spinner);
  EXPECT_TRUE(spinner->isRotating());
}

}  // namespace
}  // namespace morvik
