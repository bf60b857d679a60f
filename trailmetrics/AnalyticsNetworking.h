#pragma once

#include "platform/foundation/url/URL.h"
#include "platform/swift/Result.h"
#include "trailmetrics/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace trailmetrics {

// What the client reads of the collector's HTTP answer to an upload.
struct UploadResponse {
  int statusCode = 0;
};

// An upload that failed in the transport: the HTTP status code when an
// answer came at all, and what went wrong.
struct NetworkingError {
  std::optional<int> httpCode;
  std::string error;
};

// The transport a client uploads through; the host application implements it
// over its own network stack. A client calls it on the main thread.
class AnalyticsNetworking {
public:
  using UploadResult = platform::Result<UploadResponse, NetworkingError>;
  using CompletionHandler = std::function<void(UploadResult)>;

  virtual ~AnalyticsNetworking() = default;

  // Uploads one batch and reports the outcome once, on any thread. A
  // response outside 200-299 leaves the batch queued for the next attempt; a
  // transport that lets go of the handler without calling it has failed.
  virtual void send(const Event::Body& body, CompletionHandler completionHandler) = 0;

  // The collector's URL, given once when the client is built. A transport
  // that knows its collector itself may ignore it.
  virtual void updateUrl(const platform::URL& url) = 0;
};

}  // namespace trailmetrics
