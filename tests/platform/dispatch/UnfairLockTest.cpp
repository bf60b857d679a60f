#include "platform/dispatch/UnfairLock.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

#include "platform/dispatch/RecursiveLock.h"

namespace platform {
namespace {

// UnfairLock is non-recursive, so its owner's second tryLock fails just as another thread's does.
// A holder that relocks with lock(), or another thread that unlocks it, stops the process.
// RecursiveLock lets its holder re-enter while other threads still fail to acquire it.
TEST(UnfairLockTest, TryLockFailsWhileHeldEvenByTheOwner) {
  UnfairLock lock;
  ASSERT_TRUE(lock.tryLock());

  EXPECT_FALSE(lock.tryLock());
  bool otherThreadGotIt = true;
  std::thread([&] { otherThreadGotIt = lock.tryLock(); }).join();
  EXPECT_FALSE(otherThreadGotIt);

  lock.unlock();
  EXPECT_TRUE(lock.tryLock());
  lock.unlock();
}

TEST(UnfairLockTest, KeepsThreadsOutOfEachOthersWay) {
  UnfairLock lock;
  int counter = 0;
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&] {
      for (int round = 0; round < 10'000; ++round) {
        // std::lock_guard accepts the lock because it exposes lock() and unlock().
        std::lock_guard guard(lock);
        ++counter;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }

  // The count comes out exact only if no two increments overlap: 4 threads times 10,000 rounds.
  EXPECT_EQ(counter, 40'000);
}

TEST(UnfairLockDeathTest, RelockingByTheOwnerOrUnlockingByAnotherThreadStops) {
  // The threadsafe death-test style re-runs the test binary for each death check, which the
  // default fork-only style does not do safely once a thread is spawned.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        UnfairLock lock;
        lock.lock();
        lock.lock();
      },
      "locked it again");
  EXPECT_DEATH(
      {
        UnfairLock lock;
        lock.lock();
        std::thread([&] { lock.unlock(); }).join();
      },
      "does not hold it");
}

TEST(RecursiveLockTest, TheHolderMayEnterAgainWhileOthersWait) {
  RecursiveLock lock;
  std::lock_guard outer(lock);
  {
    std::lock_guard inner(lock);
    bool otherThreadGotIt = true;
    std::thread([&] { otherThreadGotIt = lock.tryLock(); }).join();
    EXPECT_FALSE(otherThreadGotIt);
  }
  bool stillHeld = true;
  // After the inner guard is released, the outer guard still holds the lock, so another thread's
  // tryLock keeps failing.
  std::thread([&] { stillHeld = !lock.tryLock(); }).join();
  EXPECT_TRUE(stillHeld);
}

}  // namespace
}  // namespace platform
