/*
 * Tests NumericSpringAnimator, which advances a value and velocity (Data) toward a target on each
 * display-link frame. It reports every step to an update callback and calls a completion once the
 * value comes to rest. The fixture builds springs with one shared deceleration rate and response,
 * records their updates and counts their completions. Its destructor stops every spring it made
 * without finishing, which breaks the hold between a running spring and its display link. The
 * cases cover how damping is chosen, a zero-time step, settling, overshoot, repeated starts and
 * stops, stopping from inside an update, lifetime through a completion, and restarting.
 */
#include "panel/motion/NumericSpringAnimator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using Data = NumericSpringAnimator::Data;

// The deceleration rate sets the damping of a release faster than 300 points per second.
constexpr double rate = 0.991;
// The spring's period in seconds, so omega = 2π / 0.4 ≈ 15.71.
constexpr double response = 0.4;
constexpr double frame = 1.0 / 60;

class NumericSpringAnimatorTest : public testing::MainLoopTest {
protected:
  // A running spring and its display link hold each other until it stops.
  ~NumericSpringAnimatorTest() override {
    for (const auto& animator : made) {
      // Passing true ends the frames without running the completion, so teardown adds no counts.
      animator->stopAnimation(true);
    }
  }

  // Keeps the spring in `made` so the destructor can stop it. With the default scale of 3, "within
  // a pixel" means within 1/3 of a point of the target.
  std::shared_ptr<NumericSpringAnimator> spring(Data initial, double target, double scale = 3) {
    made.push_back(platform::make<NumericSpringAnimator>(
        initial, target, scale, rate, response, [this](const Data& data) { updates.push_back(data); },
        [this] { ++completions; }));
    return made.back();
  }

  std::vector<std::shared_ptr<NumericSpringAnimator>> made;

  std::vector<Data> updates;
  int completions = 0;
};

TEST_F(NumericSpringAnimatorTest, OnlyAReleaseFasterThan300DampsByTheDecelerationRate) {
  const double omega = 2 * M_PI / response;
  // Worked value: ln(0.991) ≈ -0.009041, and (1/0.4) · -2π · 0.001 ≈ -0.015708, so their ratio is
  // ≈ 0.576. This is the same expression the animator must use, since zeta is compared exactly
  // below.
  const double rateDamping = std::log(rate) / ((1 / response) * -6.283185307179586 * 0.001);
  const struct {
    double velocity;
    double zeta;
  } cases[] = {{0, 1.0}, {300, 1.0}, {-300, 1.0}, {300.5, rateDamping}, {-300.5, rateDamping}, {5000, rateDamping}};
  for (const auto& row : cases) {
    const auto animator = spring({0, row.velocity}, 100);
    // EXPECT_EQ rather than a tolerance, so the test only passes if the animator computes zeta
    // with exactly this expression.
    EXPECT_EQ(animator->zeta(), row.zeta) << row.velocity;
    EXPECT_DOUBLE_EQ(animator->omega(), omega);
  }
  EXPECT_NEAR(rateDamping, 0.576, 0.001);  // under-damped: a fast fling overshoots a little
}

TEST_F(NumericSpringAnimatorTest, AStepOfNoTimeChangesNothingButStillUpdates) {
  const auto animator = spring({10, 50}, 300);
  animator->startAnimation();
  // A step of zero seconds still delivers one update, carrying the unchanged value 10 and velocity
  // 50, and the spring keeps running.
  platform::CADisplayLink::stepFrame(0);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].value, 10);
  EXPECT_EQ(updates[0].velocity, 50);
  EXPECT_TRUE(animator->isRunning());
}

TEST_F(NumericSpringAnimatorTest, ComesToRestWithinAPixelAndCompletesOnce) {
  const auto animator = spring({0, 0}, 300);
  EXPECT_TRUE(animator->startAnimation());
  // Runs until the first completion, with a 2-second cap. The extra second that follows shows that
  // no second completion and no further frames come.
  clock.runUntil([&] { return completions > 0; }, 2.0);
  clock.advance(1.0);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animator->isRunning());
  ASSERT_FALSE(updates.empty());
  EXPECT_LE(std::abs(updates.back().value - 300), 1.0 / 3);
  for (const Data& data : updates) {
    EXPECT_LE(data.value, 300 + 1.0 / 3);  // critically damped: no overshoot
  }
  const std::size_t steps = updates.size();
  // Once the spring has stopped, further frames add no updates.
  clock.advance(10 * frame);
  EXPECT_EQ(updates.size(), steps);
}

TEST_F(NumericSpringAnimatorTest, AFastFlingOvershootsBeforeItSettles) {
  // A release at 2000 is above 300, so the damping of about 0.576 is under 1. The spring
  // overshoots past 301 before it settles within 1/3 of 300.
  const auto animator = spring({0, 2000}, 300);
  animator->startAnimation();
  clock.runUntil([&] { return completions > 0; }, 3.0);
  double furthest = 0;
  for (const Data& data : updates) {
    furthest = std::max(furthest, data.value);
  }
  EXPECT_GT(furthest, 301);
  EXPECT_LE(std::abs(updates.back().value - 300), 1.0 / 3);
}

TEST_F(NumericSpringAnimatorTest, AlreadyWithinAPixelStopsOnTheFirstStep) {
  // The start is 0.2 from the target, which is under 1/3, so the first step completes the spring.
  const auto animator = spring({100, 0}, 100.2);
  animator->startAnimation();
  clock.advance(frame);
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(animator->isRunning());
  EXPECT_NE(updates[0].value, 100.2);  // not snapped to the target
  clock.advance(5 * frame);
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(completions, 1);
}

TEST_F(NumericSpringAnimatorTest, StartingTwiceSchedulesOneLink) {
  const auto animator = spring({0, 0}, 300);
  EXPECT_TRUE(animator->startAnimation());
  // A second start on a running spring returns false and adds no second link, so one frame still
  // gives one update.
  EXPECT_FALSE(animator->startAnimation());
  clock.advance(frame);
  EXPECT_EQ(updates.size(), 1u);
}

TEST_F(NumericSpringAnimatorTest, StoppingWithoutFinishingEndsTheFramesAndDoesNotComplete) {
  const auto animator = spring({0, 0}, 300);
  animator->startAnimation();
  clock.advance(frame);
  // Stopping without finishing after one frame ends the frames, and the completion is never
  // called.
  animator->stopAnimation(true);
  clock.advance(5 * frame);
  EXPECT_EQ(updates.size(), 1u);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(animator->isRunning());
}

TEST_F(NumericSpringAnimatorTest, StoppingWithFinishingCompletesOnlyARunningSpring) {
  const auto animator = spring({0, 0}, 300);
  // Stopping a spring that was never started completes nothing. After a start, two stops in a row
  // complete it only once.
  animator->stopAnimation(false);
  EXPECT_EQ(completions, 0);
  animator->startAnimation();
  animator->stopAnimation(false);
  animator->stopAnimation(false);
  EXPECT_EQ(completions, 1);
}

TEST_F(NumericSpringAnimatorTest, AStopFromInsideAnUpdateNeitherDeadlocksNorKeepsTheLock) {
  for (const bool withoutFinishing : {true, false}) {
    completions = 0;
    std::shared_ptr<NumericSpringAnimator> animator;
    bool lockedDuringUpdate = false;
    animator = platform::make<NumericSpringAnimator>(
        Data{0, 0}, 300, 3, rate, response,
        [&](const Data&) {
          // Records that the lock is held while the update runs, then stops the spring from inside
          // that same update.
          lockedDuringUpdate = animator->lock().isLocked();
          animator->stopAnimation(withoutFinishing);
        },
        [&] { ++completions; });
    animator->startAnimation();
    clock.advance(frame);
    EXPECT_TRUE(lockedDuringUpdate);
    // After the frame, the lock has been released and the spring is stopped, whichever kind of
    // stop was used.
    EXPECT_FALSE(animator->lock().isLocked());
    EXPECT_FALSE(animator->isRunning());
    EXPECT_EQ(completions, withoutFinishing ? 0 : 1);
  }
}

TEST_F(NumericSpringAnimatorTest, ItStaysAliveThroughACompletionThatReleasesIt) {
  // The owner lets go of the animator from the completion of a stop made
  // outside any frame; the stop goes on touching it after the completion,
  // so the animator must outlive the call. The token lives as long as the
  // animator (its update callback holds it).
  auto token = std::make_shared<int>(0);
  const std::weak_ptr<int> animatorAlive = token;
  bool aliveAfterRelease = false;
  std::shared_ptr<NumericSpringAnimator> owner;
  owner = platform::make<NumericSpringAnimator>(
      Data{0, 0}, 300, 3, rate, response, [token = std::move(token)](const Data&) {},
      [&] {
        // Drops the only outside reference from inside the completion. The token can only still be
        // alive here if the animator kept itself alive for the rest of the call.
        owner.reset();
        aliveAfterRelease = !animatorAlive.expired();
      });
  owner->startAnimation();
  owner->stopAnimation(false);
  EXPECT_TRUE(aliveAfterRelease);
  // Once the stop returns, the animator and its token are gone.
  EXPECT_TRUE(animatorAlive.expired());
}

TEST_F(NumericSpringAnimatorTest, AStartAfterAStopRunsAgain) {
  const auto animator = spring({0, 0}, 300);
  animator->startAnimation();
  clock.advance(frame);
  animator->stopAnimation(true);
  EXPECT_TRUE(animator->startAnimation());
  clock.advance(2 * frame);
  // One update from the first run plus one for each of the two frames after the restart gives 3.
  EXPECT_EQ(updates.size(), 3u);
}

}  // namespace
}  // namespace morvik
