/*
 * Test double for the analytics transport: send() records each upload body with its completion
 * handler, and updateUrl() records each URL it is given. Tests then answer the recorded uploads
 * strictly in the order they were sent, through answer() and its shortcuts, while a private
 * counter marks how far answering has got. eventNames() reads back what an upload carried.
 */
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NSError.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/foundation/urlsession/URLError.h"
#include "trailmetrics/AnalyticsNetworking.h"

namespace trailmetrics::testing {

// A transport that keeps every upload with its completion handler until the
// test answers it, oldest first. Main thread only.
class FakeAnalyticsNetworking : public AnalyticsNetworking {
public:
  // One recorded send: a copy of the body and the handler the code under test waits on.
  struct Upload {
    Event::Body body;
    CompletionHandler completionHandler;
  };

  void send(const Event::Body& body, CompletionHandler completionHandler) override {
    uploads.push_back({body, std::move(completionHandler)});
  }
  void updateUrl(const platform::URL& url) override { urls.push_back(url); }

  // Answers the oldest upload not yet answered.
  void answer(UploadResult result) { nextUnanswered().completionHandler(std::move(result)); }
  // A delivered HTTP answer with that status. Judging it is left to the code under test, so 500
  // still goes through UploadResult::success.
  void answerStatus(int statusCode) { answer(UploadResult::success(response(statusCode))); }
  // A transport error, optionally with the HTTP code that arrived before it, as in the "error
  // after an answer" retry case.
  void failInTransport(std::optional<int> httpCode = std::nullopt) {
    answer(UploadResult::failure({httpCode, connectionRefused()}));
  }

  // Every response shares one fixed URL; only the status varies.
  static std::shared_ptr<const platform::HTTPURLResponse> response(int statusCode) {
    return std::make_shared<const platform::HTTPURLResponse>(
        *platform::URL::fromString("https://collector.test:8097/metrics"), statusCode,
        platform::HTTPHeaderFields::Fields{});
  }
  // A cannot-connect URL error, whose text the UploadCompletion tests expect as "Could not connect
  // to the server."
  static platform::NSError connectionRefused() {
    return platform::makeURLError(platform::NSURLErrorCannotConnectToHost, "https://collector.test:8097/metrics",
                                  "collector.test");
  }
  // Lets go of the oldest unanswered upload's handler without calling it.
  void dropUnanswered() { nextUnanswered().completionHandler = nullptr; }

  std::vector<std::string> eventNames(std::size_t upload) const {
    std::vector<std::string> names;
    // at() throws std::out_of_range for an upload index not yet recorded.
    for (const Event& event : uploads.at(upload).body.events()) names.push_back(event.name);
    return names;
  }

  std::vector<Upload> uploads;
  std::vector<platform::URL> urls;

private:
  // at() throws std::out_of_range when every recorded upload has already been answered or dropped.
  Upload& nextUnanswered() { return uploads.at(answered_++); }

  // Number of uploads already answered or dropped; the next one to answer is uploads[answered_].
  std::size_t answered_ = 0;
};

}  // namespace trailmetrics::testing
