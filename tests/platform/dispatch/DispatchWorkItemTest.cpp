/*
 * Checks DispatchWorkItem on the main queue under the fixture's virtual clock. A notification is
 * queued once the block returns, not run with it. Cancelling before a deadline skips the block but
 * still notifies. Notifying after the block has finished queues at once. The queue holds its own
 * reference to an item while running it.
 */
#include "platform/dispatch/DispatchWorkItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/dispatch/MainLoop.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class DispatchWorkItemTest : public morvik::testing::MainLoopTest {};

TEST_F(DispatchWorkItemTest, NotificationsRunOnTheirQueueAfterTheBlockReturns) {
  std::string log;
  auto item = std::make_shared<DispatchWorkItem>([&] { log += "block "; });
  item->notify(DispatchQueue::main(), [&] { log += "notified"; });

  DispatchQueue::main()->async(item);
  // One turn runs only the block; the notification it queues waits for the next turn, which
  // runReady gives.
  EXPECT_TRUE(MainLoop::shared().runTurn());
  EXPECT_EQ(log, "block ");

  clock.runReady();
  EXPECT_EQ(log, "block notified");
}

TEST_F(DispatchWorkItemTest, ACancelledItemNeverRunsButStillNotifies) {
  bool ran = false;
  bool notified = false;
  auto item = std::make_shared<DispatchWorkItem>([&] { ran = true; });
  item->notify(DispatchQueue::main(), [&] { notified = true; });
  DispatchQueue::main()->asyncAfter(DispatchTime::now() + 1, item);

  item->cancel();
  clock.advance(1);

  EXPECT_TRUE(item->isCancelled());
  EXPECT_FALSE(ran);
  EXPECT_TRUE(notified);
}

TEST_F(DispatchWorkItemTest, NotifyAfterTheItemFinishedRunsAtOnce) {
  auto item = std::make_shared<DispatchWorkItem>([] {});
  item->perform();
  bool notified = false;

  item->notify(DispatchQueue::main(), [&] { notified = true; });
  clock.runReady();

  EXPECT_TRUE(notified);
}

TEST_F(DispatchWorkItemTest, TheQueueKeepsAnItemWhoseBlockDropsTheLastOtherReference) {
  auto holder = std::make_shared<std::shared_ptr<DispatchWorkItem>>();
  bool ran = false;
  *holder = std::make_shared<DispatchWorkItem>([holder, &ran] {
    // The block drops the only outside reference while it runs, so the queue must still own the
    // item for the block to finish.
    holder->reset();
    ran = true;
  });
  DispatchQueue::main()->async(*holder);

  clock.runReady();

  EXPECT_TRUE(ran);
  EXPECT_EQ(*holder, nullptr);
}

}  // namespace
}  // namespace platform
