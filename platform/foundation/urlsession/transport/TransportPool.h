#pragma once

#include <cstddef>
#include <memory>

#include "platform/foundation/urlsession/transport/TransportEngine.h"

namespace platform::transport {

// A session's engine on worker threads, each with its own libcurl multi handle,
// running one request at a time. A request goes to an idle worker that last
// served the same host, so a series of requests to a host reuses one
// connection; at most `perHost` requests to a host run at once, and at most
// `workers` in all, the others wait in order. Connections are never shared
// across sessions. Thread-safe. Destroying the pool cancels what still runs
// and ends its workers.
class TransportPool final : public TransportEngine {
public:
  struct Limits {
    std::size_t workers = 16;
    std::size_t perHost = 6;
  };

  explicit TransportPool(Limits limits);
  TransportPool() : TransportPool(Limits{}) {}
  ~TransportPool() override;
  TransportPool(const TransportPool&) = delete;
  TransportPool& operator=(const TransportPool&) = delete;

  // Runs `transfer`; it finishes on a worker, or at once when cancelled
  // while it waits.
  void start(const std::shared_ptr<TransportTransfer>& transfer) override;

private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform::transport
