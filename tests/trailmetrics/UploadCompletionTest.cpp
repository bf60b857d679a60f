#include "trailmetrics/UploadCompletion.h"

#include "platform/foundation/Thread.h"
#include "tests/support/MainLoopTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace trailmetrics {
namespace {

using UploadResult = AnalyticsNetworking::UploadResult;

TEST(UploadFailureTest, OnlyA2xxAnswerIsDelivered) {
  struct Case {
    UploadResult result;
    std::optional<std::string> failure;
  };
  const Case cases[] = {
      {UploadResult::success({200}), std::nullopt},
      {UploadResult::success({204}), std::nullopt},
      {UploadResult::success({299}), std::nullopt},
      {UploadResult::success({199}), "the collector answered HTTP 199"},
      {UploadResult::success({304}), "the collector answered HTTP 304"},
      {UploadResult::success({429}), "the collector answered HTTP 429"},
      {UploadResult::success({500}), "the collector answered HTTP 500"},
      {UploadResult::failure({std::nullopt, "timed out"}), "transport error: timed out"},
      {UploadResult::failure({200, "cancelled"}), "transport error: cancelled (HTTP 200)"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(uploadFailure(each.result), each.failure) << each.failure.value_or("delivered");
  }
}

class UploadCompletionTest : public morvik::testing::MainLoopTest {
protected:
  AnalyticsNetworking::CompletionHandler makeHandler() {
    return makeUploadCompletion([this](std::optional<std::string> failure) {
      finishedOnMainThread = platform::Thread::isMainThread();
      outcomes.push_back(std::move(failure));
    });
  }

  std::vector<std::optional<std::string>> outcomes;
  std::atomic<bool> finishedOnMainThread{false};
};

TEST_F(UploadCompletionTest, OnlyTheFirstAnswerCountsAndItArrivesOnTheMainQueue) {
  auto handler = makeHandler();

  handler(UploadResult::success({500}));
  handler(UploadResult::success({200}));
  EXPECT_TRUE(outcomes.empty());
  clock.runReady();

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], "the collector answered HTTP 500");
}

TEST_F(UploadCompletionTest, AHandlerLetGoUnansweredReportsAFailure) {
  auto handler = makeHandler();
  auto copy = handler;

  handler = nullptr;
  clock.runReady();
  EXPECT_TRUE(outcomes.empty());
  copy = nullptr;
  clock.runReady();

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], "the transport let go of the upload without an answer");
}

TEST_F(UploadCompletionTest, AnAnswerFromAWorkerThreadFinishesOnTheMainThread) {
  auto handler = makeHandler();

  std::thread worker([handler = std::move(handler)] { handler(UploadResult::success({200})); });
  worker.join();
  ASSERT_TRUE(clock.pumpUntil([&] { return !outcomes.empty(); }));

  EXPECT_EQ(outcomes, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_TRUE(finishedOnMainThread);
}

}  // namespace
}  // namespace trailmetrics
