#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// The fixed set of worker threads behind the global queues: blocks run in
// submission order as workers come free. Thread-safe. A process-wide object
// that is never destroyed, so no worker outlives it at exit.
class WorkerPool {
public:
  static WorkerPool& shared();

  void submit(std::function<void()> block);

  unsigned workerCount() const { return workerCount_; }

private:
  WorkerPool();

  void work();

  unsigned workerCount_;
  std::mutex mutex_;
  std::condition_variable submitted_;
  std::deque<std::function<void()>> blocks_;
};

}  // namespace platform
