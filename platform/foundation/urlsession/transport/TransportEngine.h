#pragma once

#include <memory>

#include "platform/foundation/urlsession/transport/TransportTransfer.h"

namespace platform::transport {

// What runs a session's requests: worker threads (TransportPool) or the main
// loop (MainLoopTransport). An engine keeps its own connections, never shared
// with another engine, so a connection one session's delegate verified is
// never used by another session. Thread-safe; destroying an engine cancels
// what still runs.
class TransportEngine {
public:
  virtual ~TransportEngine() = default;

  // Runs `transfer` to its single finish.
  virtual void start(const std::shared_ptr<TransportTransfer>& transfer) = 0;
};

}  // namespace platform::transport
