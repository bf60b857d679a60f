#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/urlsession/transport/TransportRequest.h"

namespace platform::transport {

// One request's way through an engine, shared by its owner (who may cancel
// it) and the engine: the pool (while it waits for a worker) and the worker
// that runs it, or the main-loop engine. It finishes exactly once: the
// completion runs on the worker, on the main thread, or on the thread that
// cancels a request still waiting for a worker. Thread-safe; always held by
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
  std::optional<TrustVerdict> askServerTrust(const SecTrustRef& trust, std::chrono::steady_clock::time_point deadline);
  // For an engine that cannot wait: the verdict recorded for this very chain,
  // else puts the chain to the owner and gives the verdict if it came at
  // once; cancel once cancelled. Nil while the answer is to come: the owner's
  // answer is then recorded for the chain.
  std::optional<TrustVerdict> verdictWithoutWaiting(const SecTrustRef& trust);
  // What to do when the answer to come is in: runs on the answering thread,
  // or at once when it came already.
  void setLateVerdictHandler(std::function<void()> lateVerdict);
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
  // The road without waiting: the chain last asked about, and its verdict.
  std::vector<Data> askedChain_;
  std::optional<TrustVerdict> recordedVerdict_;
  bool awaitingLateVerdict_ = false;
  std::function<void()> lateVerdict_;
  TrustQuestion trustQuestion_;
  TransportCompletion completion_;
};

}  // namespace platform::transport
