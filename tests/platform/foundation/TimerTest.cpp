/*
 * Tests Timer on the main run loop, driven by the fixture's test clock. clock.advance moves time
 * forward and runs whatever falls due, so fire dates can be checked exactly. The cases cover
 * one-shot and repeating timers, invalidation, non-positive intervals, ordering against delayed
 * dispatch blocks, and timers made first and added to the run loop later.
 */
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/RunLoop.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class TimerTest : public morvik::testing::MainLoopTest {};

TEST_F(TimerTest, FiresOnceAtItsFireDateAndThenIsInvalid) {
  int fired = 0;
  Date firedAt;
  // A default-constructed Date reads the test clock's current time.
  const Date start;
  const auto timer = Timer::scheduledTimer(1.5, false, [&](Timer&) {
    ++fired;
    firedAt = Date();
  });
  EXPECT_EQ(timer->fireDate(), start + 1.5);

  clock.advance(1.499);
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(timer->isValid());
  // The step that reaches the fire date runs the timer. The extra ten seconds show that a one-shot
  // timer does not fire again.
  clock.advance(0.001);
  clock.advance(10);

  EXPECT_EQ(fired, 1);
  EXPECT_EQ(firedAt, start + 1.5);
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, ArmedForExpiryMinusNowFiresExactlyAtTheExpiry) {
  clock.advance(0.25);
  const Date expiry = Date() + 600;
  std::optional<Date> firedAt;
  // expiry - Date() is 600 here. The timer must fire exactly at the expiry, even though the clock
  // had already moved 0.25 s.
  const auto timer = Timer::scheduledTimer(expiry - Date(), false, [&](Timer&) { firedAt = Date(); });

  clock.advance(599.75);
  EXPECT_FALSE(firedAt);
  clock.advance(0.25);

  ASSERT_TRUE(firedAt);
  EXPECT_EQ(*firedAt, expiry);
}

// Never ahead of the work already queued, nor at the instant it was made.
TEST_F(TimerTest, ANonPositiveIntervalCountsAsATenthOfAMillisecond) {
  for (const TimeInterval interval : {0.0, -30.0}) {
    std::string order;
    DispatchQueue::main()->async([&] { order += "queued "; });
    const Date made;
    std::optional<Date> firedAt;
    const auto timer = Timer::scheduledTimer(interval, false, [&](Timer&) {
      order += "timer";
      firedAt = Date();
    });

    // runReady runs only the work that is due now. So a timer with a 0 or -30 interval still waits
    // for the 0.0001 s step, firing after the queued block at made + 0.0001.
    clock.runReady();
    EXPECT_EQ(order, "queued ") << interval;
    clock.advance(0.0001);

    EXPECT_EQ(order, "queued timer") << interval;
    EXPECT_EQ(firedAt, made + 0.0001) << interval;
  }
}

TEST_F(TimerTest, InvalidatedBeforeFiringMeansNeverAndReleasesTheTimer) {
  bool fired = false;
  const auto timer = Timer::scheduledTimer(1, false, [&](Timer&) { fired = true; });
  const std::weak_ptr<Timer> watched = timer;

  timer->invalidate();
  timer->invalidate();
  clock.advance(5);

  EXPECT_FALSE(fired);
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(MainLoop::shared().pendingItems().empty());
  // Invalidating twice is harmless. Afterwards the main loop holds no pending item and keeps no
  // reference to the timer.
  EXPECT_EQ(watched.use_count(), 1);  // only the test's reference is left
}

TEST_F(TimerTest, TimersAndDelayedBlocksInterleaveByDeadline) {
  std::vector<std::string> log;
  const auto late = Timer::scheduledTimer(2, false, [&](Timer&) { log.emplace_back("timer 2"); });
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 1, [&] { log.emplace_back("block 1"); });
  const auto early = Timer::scheduledTimer(0.5, false, [&](Timer&) { log.emplace_back("timer 0.5"); });
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 3, [&] { log.emplace_back("block 3"); });

  clock.advance(3);

  // Deadlines of 0.5, 1, 2 and 3 decide the order, not the order in which each was scheduled.
  EXPECT_EQ(log, (std::vector<std::string>{"timer 0.5", "block 1", "timer 2", "block 3"}));
}

TEST_F(TimerTest, RepeatsAtItsIntervalUntilInvalidatedFromItsBlock) {
  const Date start;
  std::vector<TimeInterval> firedAfter;
  const auto timer = Timer::scheduledTimer(0.5, true, [&](Timer& self) {
    firedAfter.push_back(Date() - start);
    if (firedAfter.size() == 3) {
      self.invalidate();
    }
  });

  clock.advance(10);

  EXPECT_EQ(firedAfter, (std::vector<TimeInterval>{0.5, 1.0, 1.5}));
  EXPECT_FALSE(timer->isValid());
}

TEST_F(TimerTest, ATimerMayDropTheLastReferenceToItselfInItsBlock) {
  // The timer's only outside owner sits in a holder captured by its own block, so the block drops
  // that last reference while it runs.
  auto holder = std::make_shared<std::shared_ptr<Timer>>();
  bool fired = false;
  *holder = Timer::scheduledTimer(1, false, [holder, &fired](Timer&) {
    holder->reset();
    fired = true;
  });

  clock.advance(1);

  EXPECT_TRUE(fired);
  EXPECT_EQ(*holder, nullptr);
}

TEST_F(TimerTest, AnAddedTimerFiresAtTheDateSetWhenItWasMade) {
  bool fired = false;
  const auto timer = Timer::make(2, false, [&](Timer&) { fired = true; });
  clock.advance(1);

  // Adding the same timer in two modes still gives a single firing. It fires at the date fixed by
  // make, one second after it was added.
  RunLoop::main()->add(timer, RunLoop::Mode::common);
  RunLoop::main()->add(timer, RunLoop::Mode::defaultMode);
  clock.advance(1);

  EXPECT_TRUE(fired);
  EXPECT_EQ(MainLoop::shared().pendingItems().size(), 0U);
}

}  // namespace
}  // namespace platform
