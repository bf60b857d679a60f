#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/NSException.h"

namespace platform {

// A completion handed to a web view's delegate, which may call it from any
// thread but exactly once, as the platform demands: a second call raises
// NSInternalInconsistencyException on the calling thread, and so does the
// release of every copy without a call (on the thread that drops the last
// one). The answer goes to `onMain` on the main queue, always on a later
// turn, so the web view acts on it on its own thread whichever thread
// answered. `onMain` must hold the web view weakly.
template <typename... Args>
std::function<void(Args...)> makeOneShotCompletion(std::string selector,
                                                   std::type_identity_t<std::function<void(Args...)>> onMain) {
  struct State {
    State(std::string name, std::function<void(Args...)> answer)
        : selector(std::move(name)), onMain(std::move(answer)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State() {
      if (!called.load()) {
        NSException{std::string(NSInternalInconsistencyException),
                    "Completion handler passed to " + selector + " was not called"}
            .raise();
      }
    }

    std::atomic<bool> called{false};
    const std::string selector;
    const std::function<void(Args...)> onMain;
  };
  auto state = std::make_shared<State>(std::move(selector), std::move(onMain));
  return [state](Args... args) {
    if (state->called.exchange(true)) {
      NSException{std::string(NSInternalInconsistencyException),
                  "Completion handler passed to " + state->selector + " was called more than once"}
          .raise();
    }
    DispatchQueue::main()->async(
        [onMain = state->onMain, ... args = std::move(args)]() mutable { onMain(std::move(args)...); });
  };
}

}  // namespace platform
