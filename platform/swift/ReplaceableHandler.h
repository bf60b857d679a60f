#pragma once

#include <functional>
#include <mutex>
#include <utility>

namespace platform {

// A process-wide function that tests may swap: the seam behind the fatal
// stop, the standard-output and log sinks and the system identity. An empty
// replacement brings the built-in behaviour back.
// Thread-safe: callers get a copy and call it outside the lock, so a handler
// may itself replace the handler. Instances are meant to live in leaked
// function-local statics, so they outlast every thread.
template <typename Signature>
class ReplaceableHandler {
public:
  using Function = std::function<Signature>;

  explicit ReplaceableHandler(Function builtIn) : builtIn_(std::move(builtIn)) {}

  // Returns the handler in place before (empty when that was the built-in one).
  Function replace(Function handler) {
    std::lock_guard lock(mutex_);
    return std::exchange(replacement_, std::move(handler));
  }

  Function current() const {
    std::lock_guard lock(mutex_);
    return replacement_ ? replacement_ : builtIn_;
  }

private:
  mutable std::mutex mutex_;
  const Function builtIn_;
  Function replacement_;
};

}  // namespace platform
