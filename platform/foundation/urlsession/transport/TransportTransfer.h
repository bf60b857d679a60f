#pragma once

#include "platform/foundation/urlsession/transport/TransportRequest.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform::transport {

// One request's way through the engine, shared by its owner (who may cancel
// it), the pool (while it waits for a worker) and the worker that runs it.
// It finishes exactly once: the completion runs on the worker, or on the
// thread that cancels a request still waiting. Thread-safe; always held by
// a shared_ptr.
class TransportTransfer : public std::enable_shared_from_this<TransportTransfer> {
public:
  TransportTransfer(TransportRequest request, TrustQuestion trustQuestion, TransportCompletion completion);

  const TransportRequest& request() const { return request_; }

  // Ends the request with NSURLErrorCancelled unless it finished already.
  void cancel();
  bool isCancelled() const;

  // Engine side. What cancel() should do to reach whoever holds the request
  // now (the pool, then a worker); run at once when already cancelled.
  void setCancelHandler(std::function<void()> handler);
  // Puts the chain to the owner and waits for the verdict; nil when cancelled
  // or when `deadline` passed first.
  std::optional<TrustVerdict> askServerTrust(const SecTrustRef& trust,
                                              std::chrono::steady_clock::time_point deadline);
  // Delivers the outcome; later calls do nothing.
  void finish(TransportResult result);

private:
  const TransportRequest request_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool cancelled_ = false;
  bool finished_ = false;
  std::function<void()> cancelHandler_;
  std::optional<TrustVerdict> verdict_;
  unsigned questionNumber_ = 0;  // a late answer to an earlier question is ignored
  TrustQuestion trustQuestion_;
  TransportCompletion completion_;
};

}  // namespace platform::transport
