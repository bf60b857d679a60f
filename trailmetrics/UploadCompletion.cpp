/*
 * Turns the transport's answer into a failure text, or none, and delivers it to the trail exactly
 * once on the main queue. Every copy of the handler shares one UploadAnswer. The first answer wins
 * through an atomic flag. The answer's destructor reports a failure if no copy ever answered.
 */
#include "trailmetrics/UploadCompletion.h"

#include <atomic>
#include <memory>
#include <string>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"

namespace trailmetrics {
namespace {

// Shared by every copy of one handler; the last copy to go reports an upload
// that was never answered.
class UploadAnswer {
public:
  explicit UploadAnswer(std::function<void(std::optional<std::string>)> finish) : finish_(std::move(finish)) {}
  UploadAnswer(const UploadAnswer&) = delete;
  UploadAnswer& operator=(const UploadAnswer&) = delete;

  ~UploadAnswer() { deliver("the transport let go of the upload without an answer"); }

  void deliver(std::optional<std::string> failure) {
    // exchange returns the previous flag, so only the first caller, from any thread, gets past
    // this line.
    if (answered_.exchange(true)) return;
    // finish_ is moved into the posted task, so it runs at most once and always on the main queue.
    platform::DispatchQueue::main()->async(
        [finish = std::move(finish_), failure = std::move(failure)] { finish(failure); });
  }

private:
  std::atomic<bool> answered_{false};
  std::function<void(std::optional<std::string>)> finish_;
};

}  // namespace

std::optional<std::string> uploadFailure(const AnalyticsNetworking::UploadResult& result) {
  if (result.isFailure()) {
    const NetworkingError& failure = result.error();
    std::string description = "transport error: " + failure.error.localizedDescription();
    if (failure.httpCode) description += " (HTTP " + std::to_string(*failure.httpCode) + ")";
    return description;
  }
  // A success that carries no response counts as a failure, so the batch is retried.
  if (!result.value()) return "the transport reported success without a response";
  const int statusCode = result.value()->statusCode();
  // Only 200 through 299 count as delivered; anything else, a 404 for example, is retried.
  if (statusCode >= 200 && statusCode <= 299) return std::nullopt;
  return "the collector answered HTTP " + std::to_string(statusCode);
}

AnalyticsNetworking::CompletionHandler makeUploadCompletion(
    std::function<void(std::optional<std::string> failure)> finish) {
  auto answer = std::make_shared<UploadAnswer>(std::move(finish));
  return [answer](AnalyticsNetworking::UploadResult result) { answer->deliver(uploadFailure(result)); };
}

}  // namespace trailmetrics
