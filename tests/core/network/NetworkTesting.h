#pragma once

#include <memory>
#include <optional>
#include <ostream>

#include "core/network/NetworkClient.h"
#include "core/network/NetworkServiceProtocol.h"
#include "core/network/response/NetworkRequestError.h"
#include "platform/foundation/Thread.h"
#include "tests/support/VirtualClock.h"

namespace morvik {

inline void PrintTo(const NetworkRequestError& error, std::ostream* out) { *out << error.description(); }

namespace testing {

// What a request's completion was called with, how often, and where.
// Made with std::make_shared, so that a completion that comes late still
// finds it.
template <typename Response>
struct CompletionRecord : std::enable_shared_from_this<CompletionRecord<Response>> {
  int calls = 0;
  bool onMain = true;
  std::optional<platform::Result<Response, NetworkRequestError>> result;
  std::shared_ptr<platform::HTTPURLResponse> response;
  std::optional<platform::NSError> error;

  NetworkCompletion<Response> completion() {
    return [self = this->shared_from_this()](platform::Result<Response, NetworkRequestError> received,
                                             std::shared_ptr<platform::HTTPURLResponse> answer,
                                             std::optional<platform::NSError> failure) {
      ++self->calls;
      self->onMain = self->onMain && platform::Thread::isMainThread();
      self->result = std::move(received);
      self->response = std::move(answer);
      self->error = std::move(failure);
    };
  }

  // Pumps the main loop until the completion ran, then runs what is left
  // ready, so that a second call would show.
  void waitFor(VirtualClock& clock) const {
    clock.pumpUntil([this] { return calls > 0; });
    clock.runReady();
  }
};

// What a network service operation handed on, how often, and where; the
// service's counterpart of CompletionRecord.
template <typename Success>
struct Received : std::enable_shared_from_this<Received<Success>> {
  int calls = 0;
  bool onMain = true;
  std::optional<platform::Result<Success, NetworkRequestError>> result;

  NetworkServiceProtocol::Completion<Success> completion() {
    return [self = this->shared_from_this()](platform::Result<Success, NetworkRequestError> received) {
      ++self->calls;
      self->onMain = self->onMain && platform::Thread::isMainThread();
      self->result.emplace(std::move(received));
    };
  }
  const NetworkRequestError& error() const { return result->error(); }
  const Success& value() const { return result->value(); }
};

}  // namespace testing
}  // namespace morvik
