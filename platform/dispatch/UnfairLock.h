#pragma once

#include <atomic>
#include <thread>

namespace platform {

// A non-recursive lock on an atomic flag, like the platform's unfair lock.
// `tryLock` by the thread that holds it returns false (where a try-lock of
// std::mutex by its owner is undefined); `lock` by the owner and `unlock` by
// any other thread are fatal stops, as on the platform. Waiters sleep on the
// flag. Thread-safe; owned by the object it guards. Meets BasicLockable, so
// std::lock_guard works.
class UnfairLock {
public:
  UnfairLock() = default;
  UnfairLock(const UnfairLock&) = delete;
  UnfairLock& operator=(const UnfairLock&) = delete;

  void lock();
  bool tryLock();
  void unlock();

private:
  std::atomic<bool> locked_{false};
  std::atomic<std::thread::id> owner_{};
};

}  // namespace platform
