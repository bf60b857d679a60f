#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

// The worker threads behind the global queues: blocks run in submission
// order as workers come free. The pool starts with a worker per core (four
// at least). A block that finds no idle worker left to take it starts one
// more, up to `maximumWorkers` in all, so blocks that wait for blocks queued
// after them (a semaphore, a main-queue sync) do not starve the pool; workers
// once started stay. Thread-safe. A process-wide object that is never
// destroyed, so no worker outlives it at exit.
class WorkerPool {
public:
  static constexpr unsigned maximumWorkers = 64;

  static WorkerPool& shared();

  void submit(std::function<void()> block);

  unsigned workerCount() const;
  // Waits until no block is queued or running, at most `timeout`; false when
  // it ran out. For a test that must not end under a running block.
  bool waitUntilIdle(std::chrono::nanoseconds timeout);

private:
  WorkerPool();

  void startWorkerLocked();
  void work();

  mutable std::mutex mutex_;
  std::condition_variable submitted_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> blocks_;
  unsigned workers_ = 0;
  // Workers not running a block: waiting for one, or not started yet.
  unsigned idleWorkers_ = 0;
};

}  // namespace platform
