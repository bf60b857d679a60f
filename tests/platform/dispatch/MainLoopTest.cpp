/*
 * Checks the order in which the shared main loop runs work, under the MainLoopTest fixture's
 * virtual clock. Posts from several threads keep each thread's order. Timers run by deadline, then
 * by posting order. Work posted during a turn waits for the next turn, after the end-of-turn
 * observers. Cancelled items never run, wherever they sit. A loop that reposts at one instant, or
 * never meets a runUntil condition, fails with a report of what is pending. The clock drives turns
 * with runReady, advance, runUntil and pumpUntil: advance moves virtual time, and pumpUntil serves
 * worker posts and reactor timers without moving it. The last test runs the loop in real time
 * until an item stops it.
 */
#include "platform/dispatch/MainLoop.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Thread.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class MainLoopOrderTest : public morvik::testing::MainLoopTest {
protected:
  std::function<void()> logging(std::string entry) {
    // The entry is moved into the closure, so each callback appends its own copy to log.
    return [this, entry = std::move(entry)] { log.push_back(entry); };
  }
  // The kinds of the pending items, in the order they are to run.
  static std::vector<std::string> pendingKinds() {
    std::vector<std::string> kinds;
    // pendingItems lists items in the order they are to run, so the kinds show the order the
    // coming turns will take.
    for (const MainLoop::PendingItem& item : MainLoop::shared().pendingItems()) {
      kinds.push_back(item.kind);
    }
    return kinds;
  }

  std::vector<std::string> log;
};

TEST_F(MainLoopOrderTest, PostsFromEachThreadRunInTheirOrderOnTheMainThread) {
  constexpr int posters = 4;
  constexpr int postsEach = 500;
  std::vector<std::vector<int>> received(posters);
  std::atomic<int> offMain{0};
  std::vector<std::thread> threads;
  for (int poster = 0; poster < posters; ++poster) {
    // Each poster posts 0 to 499 in order; the posters interleave, but each one's indices must
    // arrive in order on the main thread.
    threads.emplace_back([&, poster] {
      for (int index = 0; index < postsEach; ++index) {
        DispatchQueue::main()->async([&, poster, index] {
          if (!Thread::isMainThread()) {
            ++offMain;
          }
          received[static_cast<std::size_t>(poster)].push_back(index);
        });
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  // Every post is queued once the threads are joined, so one runReady drains them.
  clock.runReady();

  EXPECT_EQ(offMain, 0);
  std::vector<int> expected(postsEach);
  for (int index = 0; index < postsEach; ++index) {
    expected[static_cast<std::size_t>(index)] = index;
  }
  for (const std::vector<int>& each : received) {
    EXPECT_EQ(each, expected);
  }
}

TEST_F(MainLoopOrderTest, EqualDeadlinesRunInPostingOrderAndDeadlinesInterleave) {
  const DispatchTime start = DispatchTime::now();
  DispatchQueue::main()->asyncAfter(start + 1, logging("first at 1"));
  DispatchQueue::main()->asyncAfter(start + 0.5, logging("at 0.5"));
  DispatchQueue::main()->asyncAfter(start + 1, logging("second at 1"));
  DispatchQueue::main()->async(logging("now"));
  DispatchQueue::main()->asyncAfter(start + 1, logging("third at 1"));

  // Advancing 1 s runs the immediate post, then the 0.5 s timer, then the three timers at 1 s in
  // posting order.
  clock.advance(1);

  EXPECT_EQ(log, (std::vector<std::string>{"now", "at 0.5", "first at 1", "second at 1", "third at 1"}));
}

TEST_F(MainLoopOrderTest, WorkPostedDuringATurnRunsInTheNextTurnAfterTheObservers) {
  // The observer stays registered only while this handle lives, so it is kept to the end of the
  // test.
  const MainLoop::Observation commit = MainLoop::shared().addEndOfTurnObserver(logging("end of turn"));
  DispatchQueue::main()->async([this] {
    log.push_back("a");
    DispatchQueue::main()->async(logging("posted by a"));
  });
  DispatchQueue::main()->async(logging("b"));

  // The first turn runs a and b, both queued before it, then the observers; a's post goes to the
  // next turn.
  EXPECT_TRUE(MainLoop::shared().runTurn());
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "end of turn"}));

  EXPECT_TRUE(MainLoop::shared().runTurn());
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "end of turn", "posted by a", "end of turn"}));
}

TEST_F(MainLoopOrderTest, AnObserverStopsWithItsHandleEvenWithinATurn) {
  std::optional<MainLoop::Observation> second;
  const MainLoop::Observation first = MainLoop::shared().addEndOfTurnObserver([&] {
    log.emplace_back("first");
    // Resetting the optional destroys the second handle while the first observer runs, and the
    // second observer is not called, even in the same turn.
    second.reset();
  });
  second = MainLoop::shared().addEndOfTurnObserver(logging("second"));

  // Two runReady calls give two end-of-turn passes, and only first logs in each.
  clock.runReady();
  clock.runReady();

  EXPECT_EQ(log, (std::vector<std::string>{"first", "first"}));
}

TEST_F(MainLoopOrderTest, AdvanceRunsItemsScheduledOnTheWayAtTheirOwnDeadlines) {
  const DispatchTime start = DispatchTime::now();
  std::vector<DispatchTime> ranAt;
  DispatchQueue::main()->asyncAfter(start + 1, [&] {
    ranAt.push_back(DispatchTime::now());
    // The nested timer is set 1 s after the first runs at start + 1, so advance(3) runs it at
    // start + 2 and leaves now at start + 3.
    DispatchQueue::main()->asyncAfter(DispatchTime::now() + 1, [&] { ranAt.push_back(DispatchTime::now()); });
  });

  clock.advance(3);

  EXPECT_EQ(ranAt, (std::vector<DispatchTime>{start + 1, start + 2}));
  EXPECT_EQ(DispatchTime::now(), start + 3);
}

TEST_F(MainLoopOrderTest, ADeadlineIsMetToTheNanosecond) {
  bool ran = false;
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 0.01, [&] { ran = true; });

  // After 0.009 s the timer is 1 ms short; the test expects the 0.001 s step to reach the deadline
  // exactly.
  clock.advance(0.009);
  EXPECT_FALSE(ran);
  clock.advance(0.001);
  EXPECT_TRUE(ran);
}

TEST_F(MainLoopOrderTest, ADeadlineInThePastRunsAtOnceWithoutMovingTimeBack) {
  const DispatchTime start = DispatchTime::now();
  // A deadline 5 s before now runs on the next ready pass, and now stays at start.
  DispatchQueue::main()->asyncAfter(start - 5, logging("late"));

  clock.runReady();

  EXPECT_EQ(log, std::vector<std::string>{"late"});
  EXPECT_EQ(DispatchTime::now(), start);
}

TEST_F(MainLoopOrderTest, AnItemCancelledByAnEarlierOneOfTheSameTurnNeverRuns) {
  MainLoop::ItemKey later;
  DispatchQueue::main()->async([&] { EXPECT_TRUE(MainLoop::shared().cancel(later)); });
  // The key is set after the cancelling block is posted but before it runs; that block runs first
  // and cancels this item, so cancelling again reports false.
  later = MainLoop::shared().post(logging("cancelled"), "test", std::source_location::current());

  clock.runReady();

  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(MainLoop::shared().cancel(later));
}

TEST_F(MainLoopOrderTest, OverdueTimersCancelledItemsAndPostsKeepOneOrderWhateverTheirMix) {
  const DispatchTime start = DispatchTime::now();
  const auto post = [this](const char* entry) {
    return MainLoop::shared().post(logging(entry), entry, std::source_location::current());
  };
  post("now 1");
  const MainLoop::ItemKey second = post("now 2");
  DispatchQueue::main()->asyncAfter(start - 1, logging("overdue"));
  post("now 3");
  DispatchQueue::main()->asyncAfter(start + 1, logging("due at 1"));
  const MainLoop::ItemKey fourth = post("now 4");

  EXPECT_TRUE(MainLoop::shared().cancel(second));
  EXPECT_TRUE(MainLoop::shared().cancel(fourth));
  EXPECT_FALSE(MainLoop::shared().cancel(second));
  // Taken before the clock moves: the overdue timer comes ahead of posts made before it, cancelled
  // posts are gone, and timers show their kind, DispatchQueue.main.asyncAfter, rather than their
  // entry.
  const std::vector<std::string> pending = pendingKinds();
  clock.advance(1);

  EXPECT_EQ(pending, (std::vector<std::string>{"DispatchQueue.main.asyncAfter", "now 1", "now 3",
                                               "DispatchQueue.main.asyncAfter"}));
  EXPECT_EQ(log, (std::vector<std::string>{"overdue", "now 1", "now 3", "due at 1"}));
}

TEST_F(MainLoopOrderTest, TimersRunByDeadlineWhateverOrderTheyWereSetAndCancelledIn) {
  const DispatchTime start = DispatchTime::now();
  const auto timer = [this, start](TimeInterval delay, const char* entry) {
    // Sets a timer at start + delay in uptime, with the entry as its kind.
    return MainLoop::shared().post(logging(entry), (start + delay).uptime(), entry, std::source_location::current());
  };
  timer(2, "at 2, first");
  const MainLoop::ItemKey cancelledInRun = timer(2, "at 2, second");
  timer(2, "at 2, third");
  timer(1, "at 1");
  const MainLoop::ItemKey cancelledAlone = timer(1.5, "at 1.5");
  timer(3, "at 3");
  MainLoop::shared().post(logging("now"), "now", std::source_location::current());

  EXPECT_TRUE(MainLoop::shared().cancel(cancelledInRun));
  EXPECT_TRUE(MainLoop::shared().cancel(cancelledAlone));
  EXPECT_FALSE(MainLoop::shared().cancel(cancelledInRun));
  const std::vector<std::string> pending = pendingKinds();
  clock.advance(3);

  const std::vector<std::string> order{"now", "at 1", "at 2, first", "at 2, third", "at 3"};
  // The immediate post runs before every timer; the timers at 2 s keep their setting order with
  // the middle one cancelled, and the cancelled 1.5 s timer leaves no trace.
  EXPECT_EQ(pending, order);
  EXPECT_EQ(log, order);
}

// Posts itself again every time it runs, as a spinner re-arms.
struct Repeater {
  TimeInterval delay;
  int runs = 0;

  void arm() {
    // Each run re-arms at now + delay, so a delay of 0 reposts at the same instant.
    DispatchQueue::main()->asyncAfter(DispatchTime::now() + delay, [this] {
      ++runs;
      arm();
    });
  }
};

// What a pump that overruns reports; it ends the test it runs in, here caught.
std::string failureOf(const std::function<void()>& pump) {
  ::testing::TestPartResultArray failures;
  {
    // Captures the pump's failures instead of failing this test; the pump's fatal failure is
    // expected to surface as AssertionException, which EXPECT_THROW catches.
    const ::testing::ScopedFakeTestPartResultReporter capture(&failures);
    EXPECT_THROW(pump(), ::testing::AssertionException);
  }
  std::string messages;
  // Every captured failure must be fatal, and the messages are joined for the caller to search.
  for (int index = 0; index < failures.size(); ++index) {
    EXPECT_EQ(failures.GetTestPartResult(index).type(), ::testing::TestPartResult::kFatalFailure);
    messages += failures.GetTestPartResult(index).message();
  }
  return messages;
}

TEST_F(MainLoopOrderTest, AnItemRepostingItselfAtOneInstantIsReportedNotSpunForEver) {
  Repeater repeater{0};
  repeater.arm();

  // The report points at this file, where the repeating post is made, after exactly
  // maximumTurnsAtOneInstant runs.
  EXPECT_THAT(failureOf([&] { clock.runReady(); }), ::testing::HasSubstr("MainLoopTest.cpp"));
  EXPECT_EQ(repeater.runs, MainLoop::maximumTurnsAtOneInstant);
}

TEST_F(MainLoopOrderTest, RunUntilStopsAtItsLimitAndListsWhatIsPending) {
  Repeater spinner{0.5};
  spinner.arm();
  const Date start;

  // A condition that never holds with a 0.5 s repeater and a 5 s limit runs it at 0.5, 1, … 5 s,
  // which is 10 runs; the report lists the re-armed timer, due in 0.5 s.
  EXPECT_THAT(failureOf([&] { clock.runUntil([] { return false; }, 5); }),
              ::testing::HasSubstr("in 0.5 s: DispatchQueue.main.asyncAfter from"));
  EXPECT_EQ(spinner.runs, 10);
  // Date follows the virtual clock, so the difference is exactly the 5 s limit.
  EXPECT_EQ(Date() - start, 5);
}

TEST_F(MainLoopOrderTest, RunUntilStopsAsSoonAsTheConditionHolds) {
  Repeater spinner{0.5};
  spinner.arm();

  // Stops at the third run, at 1.5 s, far short of the 60 s limit.
  clock.runUntil([&] { return spinner.runs == 3; }, 60);
  EXPECT_EQ(spinner.runs, 3);
}

TEST_F(MainLoopOrderTest, PumpUntilRunsWhatWorkersPostWithoutMovingVirtualTime) {
  const DispatchTime start = DispatchTime::now();
  bool delivered = false;
  DispatchQueue::global()->async([&] {
    EXPECT_FALSE(Thread::isMainThread());
    DispatchQueue::main()->async([&] {
      EXPECT_TRUE(Thread::isMainThread());
      delivered = true;
    });
  });

  clock.pumpUntil([&] { return delivered; });
  EXPECT_EQ(DispatchTime::now(), start);
}

TEST_F(MainLoopOrderTest, PumpUntilServesTheReactorsRealTimeTimersAndAdvanceLeavesThemAlone) {
  bool fired = false;
  // This timer runs on steady_clock, not on virtual time, so advancing virtual time 60 s leaves it
  // unserved, while pumpUntil serves it.
  MainLoop::shared().reactor().schedule(std::chrono::steady_clock::now(), [&] { fired = true; });
  clock.advance(60);
  EXPECT_FALSE(fired);

  const DispatchTime start = DispatchTime::now();
  clock.pumpUntil([&] { return fired; });
  EXPECT_EQ(DispatchTime::now(), start);
}

TEST_F(MainLoopOrderTest, ALoopKeptBusyByItemsStillServesTheReactor) {
  bool fired = false;
  MainLoop::shared().reactor().schedule(std::chrono::steady_clock::now(), [&] { fired = true; });
  // spin reposts itself until the timer fires, so the queue is never empty; this ends only if the
  // loop serves the reactor between items.
  std::function<void()> spin = [&] {
    if (!fired) {
      DispatchQueue::main()->async(spin);
    }
  };
  DispatchQueue::main()->async(spin);
  clock.pumpUntil([&] { return fired; });
}

TEST(RealMainLoopTest, RunSleepsUntilDeadlinesAndPostsAndStopsWhenAsked) {
  MainLoop& loop = MainLoop::shared();
  // In real mode run sleeps until the 20 ms deadline or until a post wakes it.
  loop.reset(Clock::Mode::real);
  std::vector<std::string> log;
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 0.02, [&] {
    log.emplace_back("deadline");
    // The detached thread posts from off the loop while run sleeps, and its item stops the loop,
    // which ends run.
    std::thread([&] {
      DispatchQueue::main()->async([&] {
        log.emplace_back("posted by a thread");
        loop.stop();
      });
    }).detach();
  });
  DispatchQueue::main()->async([&] { log.emplace_back("now"); });

  loop.run();

  // The immediate post runs first, the deadline second, and the thread's post last.
  EXPECT_EQ(log, (std::vector<std::string>{"now", "deadline", "posted by a thread"}));
  // Restores virtual time for the tests that follow.
  loop.reset(Clock::Mode::virtualTime);
}

}  // namespace
}  // namespace platform
