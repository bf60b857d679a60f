#include "platform/dispatch/DispatchQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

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
  EXPECT_EQ(DispatchQueue::global(DispatchQoS::utility)->qos(), DispatchQoS::utility);
  EXPECT_EQ(DispatchQueue::global()->qos(), DispatchQoS::standard);
  EXPECT_TRUE(DispatchQueue::main()->isMain());
  EXPECT_FALSE(DispatchQueue::global()->isMain());
}

TEST_F(DispatchQueueTest, GlobalSyncFromMainReturnsWithoutAWorker) {
  const int answer = DispatchQueue::global()->sync([] { return 42; });

  EXPECT_EQ(answer, 42);
}

TEST_F(DispatchQueueTest, MainSyncFromAWorkerRunsOnTheMainThreadWhileTheWorkerWaits) {
  std::atomic<int> fromMain{0};
  std::atomic<bool> workerDone{false};
  DispatchQueue::global()->async([&] {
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

  clock.advance(1.999);
  EXPECT_FALSE(ran);
  clock.advance(0.001);
  clock.pumpUntil([&] { return ran.load(); });
  EXPECT_FALSE(ranOnMain);
}

TEST_F(DispatchQueueTest, TheMainOperationQueueIsTheMainDispatchQueue) {
  std::string order;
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
  std::thread([&] { onOtherThread = Thread::isMainThread(); }).join();
  EXPECT_FALSE(onOtherThread);
}

using DispatchQueueDeathTest = DispatchQueueTest;

TEST_F(DispatchQueueDeathTest, MainSyncOnTheMainThreadIsAFatalStop) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(DispatchQueue::main()->sync([] {}), "main.sync called on the main thread");
}

}  // namespace
}  // namespace platform
