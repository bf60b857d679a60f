/*
 * Checks that AnalyticsNetwork hands one encoded batch to the network service and turns the
 * service's completion into the result the analytics framework's callback receives. A recording
 * service keeps the upload and its completion. Each parameter then calls that completion with a
 * chosen response and transport error, and the reported outcomes are compared as strings. Five
 * cases cover success, a server error, a timeout with and without a response, and no answer at
 * all.
 */
#include "analytics/AnalyticsNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/foundation/urlsession/URLError.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using UploadResult = trailmetrics::AnalyticsNetworking::UploadResult;

// Keeps the analytics uploads handed to the network layer; the test answers
// them as the network client would. Nothing else is expected of it.
class UploadRecordingNetworkService final : public NetworkServiceProtocol {
public:
  // One sendAnalytics call: the batch as sent, and the completion the test calls later.
  struct Upload {
    std::optional<platform::Data> batch;
    NetworkCompletion<EmptyResponse> completion;
  };

  const std::shared_ptr<NetworkClient>& networkClient() const override { return client_; }
  // Any call other than sendAnalytics fails the test.
  void fetchRemoteConfig(Completion<RemoteConfig>) override { ADD_FAILURE(); }
  void storeRemoteConfig(platform::Result<RemoteConfig, NetworkRequestError>, Completion<RemoteConfig>) override {
    ADD_FAILURE();
  }
  void updateSessionId(std::string, Completion<SessionIdUpdate>) override { ADD_FAILURE(); }
  void terminateSessionId(std::string, Completion<EmptyResponse>) override { ADD_FAILURE(); }
  void updateAppToken(std::optional<platform::Data>, HTTPHeaders, Completion<AppTokenUpdate>) override {
    ADD_FAILURE();
  }
  void exchangeToken(platform::Data, HTTPHeaders, Completion<std::string>) override { ADD_FAILURE(); }
  void sendAnalytics(std::optional<platform::Data> batch, NetworkCompletion<EmptyResponse> completion) override {
    uploads.push_back({std::move(batch), std::move(completion)});
  }
  void loadImage(std::optional<std::string>, double, Completion<std::shared_ptr<platform::UIImage>>) override {
    ADD_FAILURE();
  }

  std::vector<Upload> uploads;

private:
  std::shared_ptr<NetworkClient> client_;
};

struct Answer {
  std::string name;
  std::optional<int> statusCode;
  bool transportError;
  // What the framework hears, as described below.
  std::vector<std::string> reported;
};

// Renders a result for comparison. A response becomes "answer 200"; a failure becomes its HTTP
// code or "-", then the error code, as in "failure 503 -1001" for the error built by timedOut().
std::string describe(const UploadResult& result) {
  if (result) {
    return "answer " + std::to_string(result.value()->statusCode());
  }
  const trailmetrics::NetworkingError& failure = result.error();
  return "failure " + (failure.httpCode ? std::to_string(*failure.httpCode) : std::string("-")) + " " +
         std::to_string(failure.error.code());
}

// gtest prints each case by its name alone.
void PrintTo(const Answer& value, std::ostream* stream) { *stream << value.name; }

class AnalyticsNetworkTest : public testing::SdkTest, public ::testing::WithParamInterface<Answer> {
protected:
  static std::shared_ptr<platform::HTTPURLResponse> response(int statusCode) {
    return std::make_shared<platform::HTTPURLResponse>(
        *platform::URL::fromString("https://clickstream.test:8097/metrics/inner-partners/morvik-id"), statusCode,
        platform::HTTPHeaderFields::Fields{});
  }
  static platform::NSError timedOut() {
    return platform::makeURLError(platform::NSURLErrorTimedOut, "https://clickstream.test:8097", "clickstream.test");
  }

  // The body holds one event, and its encoding is what the upload must carry.
  trailmetrics::Event::Body body{"key", "default", {}, {trailmetrics::Event{.id = "1", .name = "MorvikID Login Show"}}};
  std::shared_ptr<UploadRecordingNetworkService> networkService = std::make_shared<UploadRecordingNetworkService>();
  AnalyticsNetwork network{networkService};
  std::vector<std::string> reported;
};

TEST_P(AnalyticsNetworkTest, ReportsTheAnswerToTheFrameworkOnceAsItCame) {
  network.send(body, [&](UploadResult result) { reported.push_back(describe(result)); });
  ASSERT_EQ(networkService->uploads.size(), 1u);
  // The batch sent must be exactly the body's encoding.
  EXPECT_EQ(networkService->uploads[0].batch, body.toData().value());

  const Answer& answer = GetParam();
  // No status code means no HTTP response at all, not a zero status.
  const auto answered = answer.statusCode ? response(*answer.statusCode) : nullptr;
  // The decoded result is always failure(unknown), so every expected report rests on the response
  // and the transport error alone; Delivered shows that a 200 is still reported as an answer.
  networkService->uploads[0].completion(
      platform::Result<EmptyResponse, NetworkRequestError>::failure(NetworkRequestError::unknown()), answered,
      answer.transportError ? std::optional(timedOut()) : std::nullopt);

  // For Nothing the callback is never called, so the list stays empty.
  EXPECT_EQ(reported, answer.reported);
}

// Test names come from each Answer's name.
INSTANTIATE_TEST_SUITE_P(Answers, AnalyticsNetworkTest,
                         ::testing::Values(Answer{"Delivered", 200, false, {"answer 200"}},
                                           // The framework keeps the batch for a retry.
                                           Answer{"ServerError", 500, false, {"answer 500"}},
                                           // A transport error wins over an answer that came with it.
                                           Answer{"TransportErrorWithAnAnswer", 503, true, {"failure 503 -1001"}},
                                           Answer{"TransportErrorAlone", std::nullopt, true, {"failure - -1001"}},
                                           // The handler is let go: not delivered, for the framework.
                                           Answer{"Nothing", std::nullopt, false, {}}),
                         [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace morvik
