/*
 * Builds a non-recursive lock from an atomic flag, with an atomic owner id kept only to detect
 * misuse. `lock` retries the exchange and sleeps on the flag between attempts. `unlock` clears the
 * owner before releasing the flag, then wakes one sleeper, which must still win the exchange
 * against other threads.
 */
#include "platform/dispatch/UnfairLock.h"

#include "platform/swift/FatalError.h"

namespace platform {

void UnfairLock::lock() {
  const std::thread::id self = std::this_thread::get_id();
  if (owner_.load(std::memory_order_relaxed) == self) {
    fatalError("UnfairLock: the owning thread locked it again");
  }
  // `exchange` returns true while another thread holds the lock. `wait` returns once the flag is
  // seen false, and the loop retries.
  while (locked_.exchange(true, std::memory_order_acquire)) {
    locked_.wait(true, std::memory_order_relaxed);
  }
  owner_.store(self, std::memory_order_relaxed);
}

bool UnfairLock::tryLock() {
  if (locked_.exchange(true, std::memory_order_acquire)) {
    return false;
  }
  owner_.store(std::this_thread::get_id(), std::memory_order_relaxed);
  return true;
}

void UnfairLock::unlock() {
  if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id()) {
    fatalError("UnfairLock: unlocked by a thread that does not hold it");
  }
  owner_.store(std::thread::id(), std::memory_order_relaxed);
  locked_.store(false, std::memory_order_release);
  locked_.notify_one();
}

}  // namespace platform
