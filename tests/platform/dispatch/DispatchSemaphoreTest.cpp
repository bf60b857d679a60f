#include "platform/dispatch/DispatchSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/DispatchWorkItem.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

TEST(DispatchSemaphoreTest, CountsUnitsAndReleasesABlockedWaiter) {
  DispatchSemaphore semaphore(1);
  semaphore.wait();
  EXPECT_FALSE(semaphore.signal());  // nobody waits: the unit is kept
  semaphore.wait();

  std::atomic<bool> through{false};
  std::thread waiter([&] {
    semaphore.wait();
    through = true;
  });
  semaphore.signal();
  waiter.join();

  EXPECT_TRUE(through);
}

// A worker hands tries to the main thread one at a time, each waiting for
// the previous try's answer, while the main thread keeps pumping; the first
// try that succeeds ends the loop, and a notification reports the outcome.
class ProbeLoopTest : public morvik::testing::MainLoopTest {};

TEST_F(ProbeLoopTest, AWorkerWaitsOnASemaphoreWhileTheMainThreadRunsItsTries) {
  const std::vector<std::string> schemes{"first", "second", "third"};
  std::vector<std::string> tried;  // main thread only
  // Written by a try on the main thread before it signals, read by the worker after its wait.
  bool opened = false;
  std::optional<bool> reported;

  auto probe = std::make_shared<DispatchWorkItem>([&] {
    auto semaphore = std::make_shared<DispatchSemaphore>(1);
    for (const std::string& scheme : schemes) {
      semaphore->wait();
      if (opened) {
        semaphore->signal();
        return;
      }
      DispatchQueue::main()->async([&, scheme, semaphore] {
        tried.push_back(scheme);
        opened = scheme == "second";
        semaphore->signal();
      });
    }
  });
  DispatchQueue::global()->async(probe);
  probe->notify(DispatchQueue::main(), [&] { reported = opened; });

  clock.pumpUntil([&] { return reported.has_value(); });
  EXPECT_EQ(tried, (std::vector<std::string>{"first", "second"}));
  EXPECT_TRUE(*reported);
}

}  // namespace
}  // namespace platform
