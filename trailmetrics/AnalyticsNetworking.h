#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/NSError.h"
#include "platform/foundation/url/URL.h"
#include "platform/foundation/urlsession/HTTPURLResponse.h"
#include "platform/swift/Result.h"
#include "trailmetrics/Event.h"

namespace trailmetrics {

// An upload that failed in the transport: the HTTP status code when an
// answer came at all, and the transport's error. A value type.
struct NetworkingError {
  std::optional<int> httpCode;
  platform::NSError error;
};

// The transport a client uploads through; the host application implements it
// over its own network stack. A client calls it on the main thread.
class AnalyticsNetworking {
public:
  // The collector's answer, whatever its status, or the transport's failure.
  using UploadResult = platform::Result<std::shared_ptr<const platform::HTTPURLResponse>, NetworkingError>;
  using CompletionHandler = std::function<void(UploadResult)>;

  virtual ~AnalyticsNetworking() = default;

  // Uploads one batch and reports the outcome once, on any thread. A
  // response outside 200-299 leaves the batch queued for the next attempt, as
  // do a missing response and a transport that lets go of the handler
  // without calling it.
  virtual void send(const Event::Body& body, CompletionHandler completionHandler) = 0;

  // The collector's URL, given once when the client is built. A transport
  // that knows its collector itself may ignore it.
  virtual void updateUrl(const platform::URL& url) = 0;
};

}  // namespace trailmetrics
