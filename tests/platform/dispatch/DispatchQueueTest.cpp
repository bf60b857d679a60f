/*
 * Checks dispatch queues against the shared main loop, whose clock the MainLoopTest fixture
 * drives. Global queues run blocks on worker threads, and main-queue work runs on the loop thread.
 * Sync calls cross between the two, and global deadlines are timed by the main loop in virtual
 * time but fall due on their own in real time. The worker pool grows when blocks wait for later
 * ones. Blocks sent to workers set atomic flags, which the tests pump the clock for, since the
 * workers finish on their own threads.
 */
#include "platform/dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <semaphore>
#include <string>
#include <thread>

#include "platform/dispatch/MainLoop.h"
#include "platform/dispatch/WorkerPool.h"
#include "platform/foundation/OperationQueue.h"
#include "platform/foundation/Thread.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class DispatchQueueTest : public morvik::testing::MainLoopTest {};

TEST_F(DispatchQueueTest, GlobalQueuesRunOnWorkersAndRecordTheirQuality) {
  std::atomic<bool> ranOnMain{true};
  std::atomic<bool> ran{false};
  DispatchQueue::global(DispatchQoS::utility)->async([&] {
    ranOnMain = Thread::isMainThread();
    ran = true;
  });

  clock.pumpUntil([&] { return ran.load(); });
  EXPECT_FALSE(ranOnMain);
  // global() without a quality gives the standard queue, and each quality's queue reports the
  // quality it was asked for.
  EXPECT_EQ(DispatchQueue::global(DispatchQoS::utility)->qos(), DispatchQoS::utility);
  EXPECT_EQ(DispatchQueue::global()->qos(), DispatchQoS::standard);
  EXPECT_TRUE(DispatchQueue::main()->isMain());
  EXPECT_FALSE(DispatchQueue::global()->isMain());
}

TEST_F(DispatchQueueTest, GlobalSyncFromMainReturnsWithoutAWorker) {
  // Nothing pumps the main loop here, so the block must run and return its value without a loop
  // turn.
  const int answer = DispatchQueue::global()->sync([] { return 42; });

  EXPECT_EQ(answer, 42);
}

TEST_F(DispatchQueueTest, MainSyncFromAWorkerRunsOnTheMainThreadWhileTheWorkerWaits) {
  std::atomic<int> fromMain{0};
  std::atomic<bool> workerDone{false};
  DispatchQueue::global()->async([&] {
    // The worker blocks in main.sync until the main thread, turned by pumpUntil, runs the block
    // and hands back its value; 1 means it ran on the main thread, -1 that it did not.
    fromMain = DispatchQueue::main()->sync([] { return Thread::isMainThread() ? 1 : -1; });
    workerDone = true;
  });

  clock.pumpUntil([&] { return workerDone.load(); });
  EXPECT_EQ(fromMain, 1);
}

TEST_F(DispatchQueueTest, GlobalDeadlinesAreKeptByTheMainLoopAndRunOnAWorker) {
  std::atomic<bool> ran{false};
  std::atomic<bool> ranOnMain{true};
  DispatchQueue::global()->asyncAfter(DispatchTime::now() + 2, [&] {
    ranOnMain = Thread::isMainThread();
    ran = true;
  });

  // The deadline is 2 s of virtual time ahead: advancing 1.999 s leaves it pending, the last 0.001
  // s makes it due, and pumping then lets the worker it was handed to run it.
  clock.advance(1.999);
  EXPECT_FALSE(ran);
  clock.advance(0.001);
  clock.pumpUntil([&] { return ran.load(); });
  EXPECT_FALSE(ranOnMain);
}

// Each waiter holds a worker until a block queued after all of them lets it
// go: the pool must grow past its workers for that block to run.
TEST_F(DispatchQueueTest, GlobalBlocksWaitingForALaterOneDoNotStarveThePool) {
  struct Shared {
    std::counting_semaphore<> release{0};
    std::atomic<int> released{0};
  };
  const auto shared = std::make_shared<Shared>();
  // One more waiter than there are workers forces at least one new worker, and the cap below
  // maximumWorkers leaves a worker for the releasing block; with 4 workers and a maximum of 64
  // that gives min(5, 63) = 5 waiters.
  const int waiters =
      static_cast<int>(std::min(WorkerPool::shared().workerCount() + 1, WorkerPool::maximumWorkers - 1));
  for (int index = 0; index < waiters; ++index) {
    DispatchQueue::global()->async([shared] {
      // Bounded, so that a starved pool fails the test instead of hanging it.
      if (shared->release.try_acquire_for(std::chrono::seconds(10))) {
        ++shared->released;
      }
    });
  }

  // One call adds a unit for every waiter at once.
  DispatchQueue::global()->async([shared, waiters] { shared->release.release(waiters); });

  // Ends once every waiter has taken a unit; a waiter whose 10 s wait timed out never counts, so a
  // starved pool leaves the count short.
  clock.pumpUntil([&] { return shared->released.load() == waiters; }, 15);
  EXPECT_LE(WorkerPool::shared().workerCount(), WorkerPool::maximumWorkers);
}

// A test's end waits for the global queues: while a block runs or waits its
// turn the pool is not idle, and it is once the last one returned.
TEST_F(DispatchQueueTest, ThePoolIsIdleOnlyOnceEveryBlockHasRun) {
  std::binary_semaphore release{0};
  std::atomic<bool> later{false};
  // The first block holds its worker until released, so with both blocks queued the pool cannot be
  // idle within 50 ms.
  DispatchQueue::global()->async([&] { release.acquire(); });
  DispatchQueue::global()->async([&] { later = true; });
  EXPECT_FALSE(WorkerPool::shared().waitUntilIdle(std::chrono::milliseconds(50)));

  release.release();
  // Once released both blocks can finish, and idle being reported implies the later block has run.
  EXPECT_TRUE(WorkerPool::shared().waitUntilIdle(std::chrono::seconds(10)));
  EXPECT_TRUE(later);
}

TEST_F(DispatchQueueTest, TheMainOperationQueueIsTheMainDispatchQueue) {
  std::string order;
  // Mixes the two APIs on the main queue; "123" shows they share one first-in, first-out order.
  DispatchQueue::main()->async([&] { order += "1"; });
  OperationQueue::main()->addOperation([&] { order += "2"; });
  DispatchQueue::main()->async([&] { order += "3"; });

  clock.runReady();

  EXPECT_EQ(order, "123");
  EXPECT_EQ(OperationQueue::main()->underlyingQueue(), DispatchQueue::main());
}

TEST_F(DispatchQueueTest, ThreadIsMainOnlyOnTheLoopThread) {
  EXPECT_TRUE(Thread::isMainThread());
  bool onOtherThread = true;
  // A freshly started std::thread is not the loop thread, though the test body runs on it.
  std::thread([&] { onOtherThread = Thread::isMainThread(); }).join();
  EXPECT_FALSE(onOtherThread);
}

// The main loop neither runs nor is pumped here, as in a host that never
// starts it.
class GlobalDeadlineTest : public ::testing::Test {
protected:
  // Switches the shared loop to real time for this test and back to virtual time when it ends.
  GlobalDeadlineTest() { MainLoop::shared().reset(Clock::Mode::real); }
  ~GlobalDeadlineTest() override { MainLoop::shared().reset(Clock::Mode::virtualTime); }
};

TEST_F(GlobalDeadlineTest, AGlobalDeadlineFallsDueWithoutTheMainLoop) {
  struct Shared {
    std::binary_semaphore ran{0};
    std::atomic<bool> ranOnMain{true};
  };
  const auto shared = std::make_shared<Shared>();
  const auto posted = std::chrono::steady_clock::now();

  // The Shared state is held by shared_ptr, so the block can still use it if the 10 s wait below
  // gives up and the test returns first.
  DispatchQueue::global()->asyncAfter(DispatchTime::now() + 0.05, [shared] {
    shared->ranOnMain = Thread::isMainThread();
    shared->ran.release();
  });

  ASSERT_TRUE(shared->ran.try_acquire_for(std::chrono::seconds(10)));
  EXPECT_GE(std::chrono::steady_clock::now() - posted, std::chrono::milliseconds(50));
  EXPECT_FALSE(shared->ranOnMain);
}

using DispatchQueueDeathTest = DispatchQueueTest;

TEST_F(DispatchQueueDeathTest, MainSyncOnTheMainThreadIsAFatalStop) {
  // The threadsafe style re-executes the test binary for the death check rather than forking a
  // process whose other threads, such as workers, would be gone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The message is matched as a regular expression against the dying process's standard error.
  EXPECT_DEATH(DispatchQueue::main()->sync([] {}), "main.sync called on the main thread");
}

}  // namespace
}  // namespace platform
