/*
 * Checks that an animator made by makeDefaultTransitionAnimator with zero velocity uses spring
 * timing with the expected damping and damping ratio, and that its duration is about 0.344
 * seconds. It then animates a view's frame inside a window on the test clock and checks that the
 * completion fires between 0.3 and 0.4 seconds.
 */
#include "panel/motion/DefaultTransitionAnimator.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UITimingCurveProvider.h"
#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

class DefaultTransitionAnimatorTest : public testing::MainLoopTest {};

TEST_F(DefaultTransitionAnimatorTest, MadeWithoutADurationItRunsForItsSettlingTime) {
  const auto animator = makeDefaultTransitionAnimator({0, 0});
  const auto spring = std::dynamic_pointer_cast<const platform::UISpringTimingParameters>(animator->timingParameters());
  ASSERT_TRUE(spring);
  EXPECT_NEAR(spring->damping(), 40.2, 0.05);
  EXPECT_NEAR(spring->dampingRatio(), 0.8, 0.001);
  EXPECT_NEAR(animator->duration(), 0.344, 0.001);

  const auto window = platform::make<platform::UIWindow>(platform::CGRect{0, 0, 390, 800});
  const auto view = platform::make<platform::UIView>(platform::CGRect{0, 800, 390, 400});
  window->addSubview(view);
  bool finished = false;
  animator->addAnimations([&] { view->setFrame({0, 400, 390, 400}); });
  animator->addCompletion([&](platform::UIViewAnimatingPosition) { finished = true; });
  animator->startAnimation();
  // At 0.3 s the 0.344 s duration has not passed, so the completion has not run yet; the next 0.1
  // s brings the clock to 0.4 s, which is past it.
  clock.advance(0.3);
  EXPECT_FALSE(finished);
  clock.advance(0.1);
  EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace morvik
