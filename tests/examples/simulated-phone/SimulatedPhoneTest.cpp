#include "examples/simulated-phone/SimulatedPhone.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewPropertyAnimator.h"

namespace simulatedphone {
namespace {

// The phone runs on the real clock, as the demo does.
class SimulatedPhoneTest : public ::testing::Test {
protected:
  SimulatedPhoneTest() {
    window->setRootViewController(platform::make<platform::UIViewController>());
    window->makeKeyAndVisible();
  }

  std::unique_ptr<SimulatedPhone> phone = SimulatedPhone::start({});
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>(platform::CGRect{0, 0, 390, 844});
};

// The demo waited on a condition met once and then asked it again: on the
// real clock a timer could fall due in between and turn the answer.
TEST_F(SimulatedPhoneTest, AConditionThatHeldOnceIsTheAnswer) {
  ASSERT_NE(phone, nullptr);
  int looks = 0;
  EXPECT_TRUE(phone->runUntil([&] { return ++looks == 1; }, std::chrono::seconds(1)));
}

// An animator whose changes move nothing draws no layer animation, yet it
// runs until its end, and its completions may still change the screen.
TEST_F(SimulatedPhoneTest, AWindowIsNotStillWhileAPropertyAnimatorRuns) {
  ASSERT_NE(phone, nullptr);
  const auto view = window->rootViewController()->view();
  const auto animator = platform::make<platform::UIViewPropertyAnimator>(0.2, platform::UIViewAnimationCurve::easeInOut,
                                                                         [view] { view->setAlpha(view->alpha()); });
  bool completed = false;
  animator->addCompletion([&](platform::UIViewAnimatingPosition) { completed = true; });
  animator->startAnimation();

  EXPECT_TRUE(phone->runUntilStill(*window, std::chrono::seconds(5)));
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace simulatedphone
