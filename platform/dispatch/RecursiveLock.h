#pragma once

#include <mutex>

namespace platform {

// A lock its holder may take again, for the runtime's object-lock idiom
// (enter/exit around a block that may re-enter). Each `lock` needs its
// `unlock` on the same thread. Thread-safe; meets BasicLockable.
class RecursiveLock {
public:
  void lock() { mutex_.lock(); }
  bool tryLock() { return mutex_.try_lock(); }
  void unlock() { mutex_.unlock(); }

private:
  std::recursive_mutex mutex_;
};

}  // namespace platform
