/*
 * Checks MainLoopReactor, which ends wait() when a watched descriptor is ready, a timer falls due
 * or another thread rings. The handlers of whatever became ready run only in serve(). The tests
 * drive it directly with local socket pairs and steady_clock deadlines. A 60 s limit makes a wait
 * that never ends show up as a stalled test.
 */
#include "platform/dispatch/MainLoopReactor.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A connected pair of local sockets, closed with the test.
struct SocketPair {
  SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0); }
  ~SocketPair() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  // Writes one byte into the given end so that the other end becomes readable.
  void send(int end) const { EXPECT_EQ(::write(ends[end], "x", 1), 1); }

  int ends[2] = {-1, -1};
};

// Far enough that a test only ends if the wait does.
Clock::time_point farAway() { return Clock::now() + 60s; }

TEST(MainLoopReactorTest, AReadySocketEndsTheWaitAndItsHandlerRunsOnServe) {
  MainLoopReactor reactor;
  SocketPair pair;
  std::vector<short> seen;
  reactor.watch(pair.ends[0], POLLIN, [&](short events) { seen.push_back(events); });
  pair.send(1);

  // Bounded at 60 s, so the wait returns only because the socket became readable.
  reactor.wait(farAway());
  EXPECT_TRUE(seen.empty()) << "handlers run on serve, not inside the wait";
  reactor.serve();
  ASSERT_EQ(seen.size(), 1U);
  EXPECT_NE(seen[0] & POLLIN, 0);

  reactor.unwatch(pair.ends[0]);
  EXPECT_FALSE(reactor.isActive());
  // With its only socket unwatched the reactor has nothing active, and a wait due now followed by
  // a serve runs no handler.
  reactor.wait(Clock::now());
  reactor.serve();
  EXPECT_EQ(seen.size(), 1U);
}

TEST(MainLoopReactorTest, AHandlerThatUnwatchesAnotherReadySocketKeepsItsHandlerFromRunning) {
  MainLoopReactor reactor;
  SocketPair first;
  SocketPair second;
  std::vector<std::string> ran;
  reactor.watch(first.ends[0], POLLIN, [&](short) {
    ran.emplace_back("first");
    reactor.unwatch(second.ends[0]);
    reactor.unwatch(first.ends[0]);  // itself, while it runs
  });
  reactor.watch(second.ends[0], POLLIN, [&](short) { ran.emplace_back("second"); });
  first.send(1);
  second.send(1);

  // Both sockets are readable before the wait, but first's handler unwatches second, so second's
  // handler is skipped though it was ready.
  reactor.wait(farAway());
  reactor.serve();
  // Sockets are served in descriptor order; the first pair's was made first.
  EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
}

TEST(MainLoopReactorTest, DueTimersRunInOrderAndThoseSetWhileServingWaitForTheNextServe) {
  MainLoopReactor reactor;
  std::vector<std::string> ran;
  const Clock::time_point start = Clock::now();
  reactor.schedule(start + 2ms, [&] { ran.emplace_back("second"); });
  reactor.schedule(start + 1ms, [&] {
    ran.emplace_back("first");
    reactor.schedule(Clock::now(), [&] { ran.emplace_back("set while serving"); });
  });
  const auto cancelled = reactor.schedule(start + 1ms, [&] { ran.emplace_back("cancelled"); });
  // A handle can be cancelled once; the second call reports false.
  EXPECT_TRUE(reactor.cancel(cancelled));
  EXPECT_FALSE(reactor.cancel(cancelled));
  const auto later = reactor.schedule(start + 60s, [&] { ran.emplace_back("later"); });

  reactor.wait(farAway());  // ends at the earliest timer
  EXPECT_GE(Clock::now(), start + 1ms);
  // Sleeping to start + 2 ms makes the second timer due as well, so one serve runs both in
  // deadline order, while the timer set inside the first waits for the next serve though its
  // deadline has passed.
  std::this_thread::sleep_until(start + 2ms);
  reactor.serve();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
  reactor.wait(farAway());
  reactor.serve();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "set while serving"}));
  // Only the 60 s timer remains, so it is the next deadline.
  EXPECT_EQ(reactor.nextTimer(), later.when);
}

TEST(MainLoopReactorTest, ARingFromAnotherThreadEndsTheWaitOnceAndAnEarlierRingTheNextWait) {
  MainLoopReactor reactor;
  std::thread ringing([&] {
    std::this_thread::sleep_for(20ms);
    reactor.ring();
  });
  // The ring from the other thread after 20 ms is what ends this 60 s wait.
  reactor.wait(farAway());
  ringing.join();

  // Two rings before a wait end only that one wait; serve takes them, so the next 30 ms wait runs
  // to its deadline.
  reactor.ring();
  reactor.ring();
  reactor.wait(farAway());  // rung before it began
  reactor.serve();

  // The rings were taken: the doorbell is quiet again.
  const Clock::time_point before = Clock::now();
  reactor.wait(before + 30ms);
  EXPECT_GE(Clock::now() - before, 30ms);
}

}  // namespace
}  // namespace platform
