#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

// A counting semaphore: `wait` takes one unit, blocking the calling thread
// while none is left; `signal` returns one and wakes a waiting thread.
// A worker may wait here while the main thread keeps pumping.
// Thread-safe. Shared by the threads it orders, through `std::shared_ptr`.
class DispatchSemaphore {
public:
  explicit DispatchSemaphore(long value) : value_(value) {}

  void wait();
  // True when a waiting thread was woken.
  bool signal();

private:
  std::mutex mutex_;
  std::condition_variable released_;
  // Negative while threads wait: minus their number.
  long value_;
  long wakeups_ = 0;
};

}  // namespace platform
