#pragma once

#include <cstddef>
#include <memory>

#include "platform/foundation/urlsession/transport/TransportEngine.h"

namespace platform::transport {

// A session's engine on the main thread: one libcurl multi handle whose
// sockets and timer the main loop's reactor serves, so a request crosses no
// thread. It is sent from the main thread, its answer is read there when the
// socket is ready, and its transfer finishes there. At most `perHost`
// connections to a host and `connections` in all (further requests wait
// inside libcurl); a series of requests to a host reuses one connection.
// Idle time-outs are reactor timers on the steady clock.
//
// A trust question is put to the owner inside the handshake. When the answer
// is to come later (an owner may answer from any thread, at any time), the
// handshake fails quietly, the request waits outside libcurl, and it
// connects again once the answer is in: the verdict recorded for that chain
// then decides at once.
//
// Thread-safe: `start`, and cancels of its transfers, from any thread (other
// threads' calls reach the main thread through its queue). Destroying it
// cancels what still runs; its connections close on the main thread.
class MainLoopTransport final : public TransportEngine {
public:
  struct Limits {
    std::size_t connections = 16;
    std::size_t perHost = 6;
  };

  explicit MainLoopTransport(Limits limits);
  MainLoopTransport() : MainLoopTransport(Limits{}) {}
  ~MainLoopTransport() override;
  MainLoopTransport(const MainLoopTransport&) = delete;
  MainLoopTransport& operator=(const MainLoopTransport&) = delete;

  void start(const std::shared_ptr<TransportTransfer>& transfer) override;

private:
  class Core;
  std::shared_ptr<Core> core_;
};

}  // namespace platform::transport
