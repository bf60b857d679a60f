/*
 * Tests uploadFailure, which turns an upload result into no value on delivery or a failure message
 * otherwise. Also tests makeUploadCompletion, which wraps a callback into a transport completion
 * handler that reports one outcome on the main queue. The fixture's callback records each outcome
 * and whether it ran on the main thread.
 */
#include "trailmetrics/UploadCompletion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Thread.h"
#include "tests/support/MainLoopTest.h"
#include "tests/trailmetrics/FakeAnalyticsNetworking.h"

namespace trailmetrics {
namespace {

using testing::FakeAnalyticsNetworking;
using UploadResult = AnalyticsNetworking::UploadResult;

TEST(UploadFailureTest, OnlyA2xxAnswerIsDelivered) {
  // A result carrying an HTTP response with that status.
  const auto answered = [](int statusCode) {
    return UploadResult::success(FakeAnalyticsNetworking::response(statusCode));
  };
  const platform::NSError refused = FakeAnalyticsNetworking::connectionRefused();
  struct Case {
    UploadResult result;
    std::optional<std::string> failure;
  };
  // Only 200 through 299 count as delivered, so 199 and 304, just outside that range, fail, as
  // does a success with no response. Transport errors give the error's text plus the HTTP code
  // when one arrived.
  const Case cases[] = {
      {answered(200), std::nullopt},
      {answered(204), std::nullopt},
      {answered(299), std::nullopt},
      {answered(199), "the collector answered HTTP 199"},
      {answered(304), "the collector answered HTTP 304"},
      {answered(429), "the collector answered HTTP 429"},
      {answered(500), "the collector answered HTTP 500"},
      {UploadResult::success(nullptr), "the transport reported success without a response"},
      {UploadResult::failure({std::nullopt, refused}), "transport error: Could not connect to the server."},
      {UploadResult::failure({200, refused}), "transport error: Could not connect to the server. (HTTP 200)"},
  };
  for (const Case& each : cases) {
    // The streamed text names the case that failed.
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
  // Atomic because it is written inside the callback and read by the test body.
  std::atomic<bool> finishedOnMainThread{false};
};

TEST_F(UploadCompletionTest, OnlyTheFirstAnswerCountsAndItArrivesOnTheMainQueue) {
  auto handler = makeHandler();

  // Two answers to one handler: only the first, the 500, is reported.
  handler(UploadResult::success(FakeAnalyticsNetworking::response(500)));
  handler(UploadResult::success(FakeAnalyticsNetworking::response(200)));
  // Nothing runs inline; the outcome is posted to the main queue.
  EXPECT_TRUE(outcomes.empty());
  clock.runReady();

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], "the collector answered HTTP 500");
}

TEST_F(UploadCompletionTest, AHandlerLetGoUnansweredReportsAFailure) {
  auto handler = makeHandler();
  // Copies of a handler share one upload.
  auto copy = handler;

  handler = nullptr;
  // One copy is still alive, so no outcome yet.
  clock.runReady();
  EXPECT_TRUE(outcomes.empty());
  // Letting go of the last copy without an answer reports a failure.
  copy = nullptr;
  clock.runReady();

  ASSERT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(outcomes[0], "the transport let go of the upload without an answer");
}

TEST_F(UploadCompletionTest, AnAnswerFromAWorkerThreadFinishesOnTheMainThread) {
  auto handler = makeHandler();

  std::thread worker(
      [handler = std::move(handler)] { handler(UploadResult::success(FakeAnalyticsNetworking::response(200))); });
  worker.join();
  // Runs the main loop until the outcome posted from the worker arrives.
  clock.pumpUntil([&] { return !outcomes.empty(); });

  EXPECT_EQ(outcomes, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_TRUE(finishedOnMainThread);
}

}  // namespace
}  // namespace trailmetrics
