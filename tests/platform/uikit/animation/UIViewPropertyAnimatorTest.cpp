/*
 * Drives UIViewPropertyAnimator on the fixture's simulated clock. Each test compares the model
 * frame, which jumps when the animation blocks run, with the presentation layer, which follows the
 * timing curve as the clock advances. Most tests build a one-second linear slide of the fixture's
 * view from x 0 to x 100. They then move the animator through start, pause, scrub, reverse, stop
 * or finish and read back its state. Each completion appends its finishing position to the shared
 * completions vector, so a test can check whether one ran and where it ended.
 */
#include "platform/uikit/animation/UIViewPropertyAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/DampedSpring.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

// Turns a position into a word so completion lists compare as strings and print readably on
// failure. current leaves the switch and reaches the final return, so every value yields a name.
std::string nameOf(UIViewAnimatingPosition position) {
  switch (position) {
    case UIViewAnimatingPosition::end:
      return "end";
    case UIViewAnimatingPosition::start:
      return "start";
    case UIViewAnimatingPosition::current:
      break;
  }
  return "current";
}

class UIViewPropertyAnimatorTest : public morvik::testing::MainLoopTest {
protected:
  // Puts the view in the window before any test body runs.
  UIViewPropertyAnimatorTest() { window->addSubview(view); }

  // A linear animator moving the view from x 0 to x 100 over one second.
  std::shared_ptr<UIViewPropertyAnimator> slide() {
    // The block sets only the model frame. It runs when the animator starts, not here, so at start
    // the model jumps to 100 while the presentation still starts from 0.
    auto animator = make<UIViewPropertyAnimator>(1, UIViewAnimationCurve::linear, [this] {
      view->setFrame({100, 0, 100, 100});
    });
    // Records the finishing position's name, so tests see how many completions ran and where each
    // ended.
    animator->addCompletion([this](UIViewAnimatingPosition position) { completions.push_back(nameOf(position)); });
    return animator;
  }
  // Reads the presentation layer, what is shown mid-run, as opposed to view->frame(), the model
  // value.
  CGFloat shownX() const { return view->layer()->presentation()->frame().origin.x; }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 400});
  std::shared_ptr<UIView> view = make<UIView>(CGRect{0, 0, 100, 100});
  // Filled by slide's completion. Tests that build several animators in a loop clear it for each
  // row.
  std::vector<std::string> completions;
};

TEST_F(UIViewPropertyAnimatorTest, BlocksRunWhenTheAnimatorStartsNotWhenItIsMade) {
  const auto animator = slide();
  animator->addAnimations([this] { view->setAlpha(0.5); });
  // A full second passes before start, yet nothing moves and the animator stays inactive, because
  // blocks wait for startAnimation.
  clock.advance(1);
  EXPECT_EQ(view->frame().origin.x, 0);
  EXPECT_EQ(animator->state(), UIViewAnimatingState::inactive);

  // Starting runs both blocks at once, so the model reads 100 and alpha 0.5 immediately while the
  // presentation still shows 0.
  animator->startAnimation();
  EXPECT_EQ(view->frame().origin.x, 100);
  EXPECT_EQ(view->alpha(), 0.5);
  EXPECT_TRUE(animator->isRunning());
  EXPECT_EQ(shownX(), 0);
  // Linear over 1 s: at 0.5 s x is 100 × 0.5 = 50, and opacity is 1 − 0.5 × 0.5 = 0.75.
  clock.advance(0.5);
  EXPECT_DOUBLE_EQ(shownX(), 50);
  EXPECT_NEAR(view->layer()->presentation()->opacity(), 0.75, 1e-6);

  animator->addAnimations([this] { view->setCenter({view->center().x, 150}); });  // runs at once, for the rest
  // Right after the block the presentation still shows y 50. A quarter second later, half of the
  // 0.5 s left, it is halfway to 150, at 100.
  EXPECT_EQ(view->layer()->presentation()->position().y, 50);
  clock.advance(0.25);
  EXPECT_DOUBLE_EQ(view->layer()->presentation()->position().y, 100);
  // At 1 s in total the run ends: one completion at end, the animator back to inactive and no
  // animation left on the layer.
  clock.advance(0.25);
  EXPECT_EQ(completions, (std::vector<std::string>{"end"}));
  EXPECT_EQ(animator->state(), UIViewAnimatingState::inactive);
  EXPECT_FALSE(view->layer()->hasAnimations());
}

TEST_F(UIViewPropertyAnimatorTest, PausingScrubbingAndContinuing) {
  const auto animator = slide();
  animator->startAnimation();
  clock.advance(0.25);
  // Pausing at 0.25 s freezes progress, so five more seconds change neither fractionComplete nor
  // the shown x of 25.
  animator->pauseAnimation();
  EXPECT_FALSE(animator->isRunning());
  EXPECT_EQ(animator->state(), UIViewAnimatingState::active);
  clock.advance(5);
  EXPECT_DOUBLE_EQ(animator->fractionComplete(), 0.25);
  EXPECT_DOUBLE_EQ(shownX(), 25);

  // Scrubbing a paused animator moves the presentation at once, to 0.6 × 100 = 60.
  animator->setFractionComplete(0.6);
  EXPECT_DOUBLE_EQ(shownX(), 60);
  // The rest takes 0.5 × the duration, on a spring that settles within it.
  animator->continueAnimation(std::make_shared<UISpringTimingParameters>(1.0), 0.5);
  EXPECT_TRUE(animator->isRunning());
  // With 0.5 × 1 s = 0.5 s left, at 0.49 s the spring is past 99 but no completion has run. The
  // completion comes at 0.5 s.
  clock.advance(0.49);
  EXPECT_TRUE(completions.empty());
  EXPECT_GT(shownX(), 99);
  clock.advance(0.01);
  EXPECT_EQ(completions, (std::vector<std::string>{"end"}));
}

TEST_F(UIViewPropertyAnimatorTest, APausedAnimatorResumesWithTheTimeThatWasLeft) {
  const auto animator = slide();
  animator->pauseAnimation();  // an inactive animator becomes active, at the start
  // Pausing ran the block, so the model is already at 100 while the presentation sits at 0.
  EXPECT_EQ(view->frame().origin.x, 100);
  EXPECT_EQ(shownX(), 0);
  // From fraction 0.5 only 0.5 s remain. After 0.25 s the linear curve reads 50 + 25 = 75, and the
  // completion arrives at 0.5 s.
  animator->setFractionComplete(0.5);
  animator->startAnimation();
  clock.advance(0.25);
  EXPECT_DOUBLE_EQ(shownX(), 75);
  clock.advance(0.25);
  EXPECT_EQ(completions, (std::vector<std::string>{"end"}));
}

TEST_F(UIViewPropertyAnimatorTest, ReversingTurnsTheRunAroundAndFinishesAtTheStart) {
  const auto animator = slide();
  animator->startAnimation();
  clock.advance(0.75);
  // Reversed at 0.75 s (x 75), the run heads back at the same speed: 0.5 s later x is 75 − 50 =
  // 25, and it reaches 0 after 0.25 s more.
  animator->setReversed(true);
  EXPECT_TRUE(animator->isReversed());
  clock.advance(0.5);
  EXPECT_DOUBLE_EQ(shownX(), 25);
  clock.advance(0.25);
  // Finishing at the start reports "start" and moves the model frame back to x 0 as well.
  EXPECT_EQ(completions, (std::vector<std::string>{"start"}));
  EXPECT_EQ(view->frame().origin.x, 0) << "the model goes back to where it started";
}

TEST_F(UIViewPropertyAnimatorTest, StoppingWithoutFinishingKeepsWhatIsShownAndRunsNoCompletion) {
  const auto animator = slide();
  animator->startAnimation();
  clock.advance(0.3);
  // Stopping with true at 0.3 s makes the animator inactive at once, writes the shown x of 30 into
  // the model and removes the layer's animations.
  animator->stopAnimation(true);
  EXPECT_EQ(animator->state(), UIViewAnimatingState::inactive);
  EXPECT_DOUBLE_EQ(view->frame().origin.x, 30);
  EXPECT_FALSE(view->layer()->hasAnimations());
  // Even after the time the run would have needed, no completion runs.
  clock.advance(2);
  EXPECT_TRUE(completions.empty());
}

// Finishing is only for a stopped animator; anything else is a programming
// error that stops, and says what to do.
TEST_F(UIViewPropertyAnimatorTest, FinishingAnAnimatorThatIsNotStoppedStopsWithAClearMessage) {
  // Each row puts a fresh animator into one state that is not stopped, then tries to finish it.
  const struct {
    const char* name;
    std::function<void(UIViewPropertyAnimator&)> prepare;
  } cases[] = {
      {"never started", [](UIViewPropertyAnimator&) {}},
      {"running", [](UIViewPropertyAnimator& animator) { animator.startAnimation(); }},
      {"paused", [](UIViewPropertyAnimator& animator) { animator.pauseAnimation(); }},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto animator = slide();
    row.prepare(*animator);
    // While the trap lives, the raise arrives as NSExceptionRaised, and the catch checks its name
    // and reason. Reaching ADD_FAILURE means nothing was raised.
    const morvik::testing::FatalErrorTrap trap;
    try {
      animator->finishAnimation(UIViewAnimatingPosition::end);
      ADD_FAILURE() << "finished without a word";
    } catch (const morvik::testing::NSExceptionRaised& raised) {
      EXPECT_EQ(raised.exception.name, NSInternalInconsistencyException);
      EXPECT_NE(raised.exception.reason.find("stopped animator"), std::string::npos) << raised.exception.reason;
    }
    // Leaves each row's animator inactive, with no completion, before the next row.
    animator->stopAnimation(true);
  }
}

TEST_F(UIViewPropertyAnimatorTest, AStoppedAnimatorWaitsForItsFinishingPosition) {
  // Each row pairs a finishing position with the model x expected after finishing from a stop at
  // 0.4 s: current keeps the shown 40, start goes to 0 and end goes to 100.
  const struct {
    UIViewAnimatingPosition position;
    CGFloat modelX;
  } cases[] = {
      {UIViewAnimatingPosition::current, 40}, {UIViewAnimatingPosition::start, 0}, {UIViewAnimatingPosition::end, 100}};
  for (const auto& row : cases) {
    completions.clear();
    // The previous row left the model at its own x, so the frame is reset before a new slide is
    // built.
    view->setFrame({0, 0, 100, 100});
    const auto animator = slide();
    animator->startAnimation();
    clock.advance(0.4);
    // Stopping without finishing leaves the animator stopped. The presentation stays at 40 even
    // after another second, and no completion runs.
    animator->stopAnimation(false);
    EXPECT_EQ(animator->state(), UIViewAnimatingState::stopped);
    clock.advance(1);
    EXPECT_NEAR(shownX(), 40, 1e-9) << nameOf(row.position);
    EXPECT_TRUE(completions.empty());

    animator->startAnimation();  // refused once stopped
    // Finishing sets the model to the row's x and makes the animator inactive within the call. The
    // completion waits until runReady drains the main queue.
    animator->finishAnimation(row.position);
    EXPECT_EQ(animator->state(), UIViewAnimatingState::inactive);
    EXPECT_NEAR(view->frame().origin.x, row.modelX, 1e-9) << nameOf(row.position);
    EXPECT_TRUE(completions.empty()) << "never inside the call";
    clock.runReady();
    EXPECT_EQ(completions, (std::vector<std::string>{nameOf(row.position)}));
  }
}

TEST_F(UIViewPropertyAnimatorTest, ASpringWithoutADurationTakesItsSettlingTime) {
  const double damping = std::log(0.99) / -0.012566370614359173 * 12.566370614359172 * 4.0;
  const auto parameters = std::make_shared<UISpringTimingParameters>(1.0, 631.6546816697189, damping, CGVector{0, 0});
  // A zero duration makes the animator take the spring's settling duration, here about 0.34 s.
  const auto animator = make<UIViewPropertyAnimator>(0, parameters);
  EXPECT_DOUBLE_EQ(animator->duration(), parameters->settlingDuration());
  EXPECT_NEAR(animator->duration(), 0.34, 0.005);

  animator->addAnimations([this] { view->setCenter({50, 250}); });
  animator->startAnimation();
  // A reference spring built from the same values gives the fraction still to go at each time.
  const DampedSpring spring(1.0, 631.6546816697189, damping, 0);
  for (const double time : {0.05, 0.1, 0.2}) {
    // Advances by the step since the previous time, so the total elapsed time is 0.05, then 0.1,
    // then 0.2 s.
    clock.advance(time - (time == 0.05 ? 0 : time == 0.1 ? 0.05 : 0.1));
    // The center moves from y 50 to 250, a distance of 200, so the expected y is 250 minus 200
    // times the fraction remaining.
    EXPECT_NEAR(view->layer()->presentation()->position().y, 250 - 200 * spring.remaining(time), 1e-6) << time;
  }
}

TEST_F(UIViewPropertyAnimatorTest, ADampingRatioSpringIsFittedToTheDuration) {
  // Duration 0.75 s with damping ratio 0.9, moving the center from y 50 to 250.
  const auto animator = make<UIViewPropertyAnimator>(0.75, 0.9, [this] { view->setCenter({50, 250}); });
  animator->addCompletion([this](UIViewAnimatingPosition position) { completions.push_back(nameOf(position)); });
  animator->startAnimation();
  clock.advance(0.375);
  const CGFloat halfway = view->layer()->presentation()->position().y;
  EXPECT_GT(halfway, 200);  // a spring has done most of its way by half time
  // The upper bound leaves room for a slight overshoot past 250.
  EXPECT_LT(halfway, 250.5);
  // The completion comes at 0.75 s, the duration given.
  clock.advance(0.375);
  EXPECT_EQ(completions, (std::vector<std::string>{"end"}));
}

TEST_F(UIViewPropertyAnimatorTest, ARelativeInitialVelocityIsDistancesPerSecond) {
  // A critically damped spring over a long run starts at the speed it is given.
  const auto parameters = std::make_shared<UISpringTimingParameters>(1.0, CGVector{0, 2});
  // Reading the first argument as a fraction of the 10 s run, 0.001 is 0.01 s. A start speed of 2
  // distances per second then gives progress near 0.02, and dividing by 0.01 returns about 2.
  EXPECT_NEAR(parameters->progress(0.001, 10) / 0.01, 2, 0.05);
  // At the end of the run, progress is exactly 1.
  EXPECT_EQ(parameters->progress(1, 10), 1);
}

TEST_F(UIViewPropertyAnimatorTest, ARunningAnimatorLivesUntilItsCompletionsHaveRun) {
  std::weak_ptr<UIViewPropertyAnimator> held;
  {
    // The test's only strong reference ends with this block, leaving just the weak one.
    const auto animator = slide();
    animator->startAnimation();
    held = animator;
  }
  clock.advance(0.5);
  // Still alive halfway although the test holds no strong reference. Once the completion has run
  // at 1 s, it is released.
  EXPECT_FALSE(held.expired());
  clock.advance(0.5);
  EXPECT_EQ(completions, (std::vector<std::string>{"end"}));
  EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace platform
