/*
 * Keeps the count in `value_` and passes each release to one waiter through `wakeups_`, so
 * spurious wake-ups let no thread through.
 */
#include "platform/dispatch/DispatchSemaphore.h"

namespace platform {

void DispatchSemaphore::wait() {
  std::unique_lock lock(mutex_);
  if (--value_ >= 0) {
    return;
  }
  released_.wait(lock, [this] { return wakeups_ > 0; });
  --wakeups_;
}

bool DispatchSemaphore::signal() {
  {
    std::lock_guard lock(mutex_);
    if (++value_ > 0) {
      return false;
    }
    ++wakeups_;
  }
  released_.notify_one();
  return true;
}

}  // namespace platform
