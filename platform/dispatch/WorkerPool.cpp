/*
 * Runs submitted blocks on detached threads that share one mutex-guarded deque. `submit` queues a
 * block and may start a thread. Each worker loops forever, taking the front block and running it
 * with the mutex released. The `idle_` condition lets `waitUntilIdle` observe an empty queue with
 * every worker idle.
 */
#include "platform/dispatch/WorkerPool.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

namespace platform {

WorkerPool& WorkerPool::shared() {
  static WorkerPool* const pool = new WorkerPool();
  return *pool;
}

WorkerPool::WorkerPool() {
  // A `hardware_concurrency` of zero (unknown) also yields four.
  const unsigned initialWorkers = std::max(4U, std::thread::hardware_concurrency());
  std::lock_guard lock(mutex_);
  for (unsigned index = 0; index < initialWorkers; ++index) {
    startWorkerLocked();
  }
}

unsigned WorkerPool::workerCount() const {
  std::lock_guard lock(mutex_);
  return workers_;
}

bool WorkerPool::waitUntilIdle(std::chrono::nanoseconds timeout) {
  std::unique_lock lock(mutex_);
  // The predicate is checked again on every wake and at the timeout, so a false return means work
  // remained.
  return idle_.wait_for(lock, timeout, [this] { return blocks_.empty() && idleWorkers_ == workers_; });
}

void WorkerPool::startWorkerLocked() {
  try {
    std::thread([this] { work(); }).detach();
  } catch (const std::system_error&) {
    return;  // no thread to be had: the blocks wait for the workers there are
  }
  ++workers_;
  ++idleWorkers_;
}

void WorkerPool::submit(std::function<void()> block) {
  {
    std::lock_guard lock(mutex_);
    blocks_.push_back(std::move(block));
    // Example: four workers each running a block leave `idleWorkers_` at 0, so one queued block
    // makes a fifth worker. The new worker counts as idle at once, so the next submit does not
    // start another.
    if (blocks_.size() > idleWorkers_ && workers_ < maximumWorkers) {
      startWorkerLocked();
    }
  }
  submitted_.notify_one();
}

void WorkerPool::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    submitted_.wait(lock, [this] { return !blocks_.empty(); });
    std::function<void()> block = std::move(blocks_.front());
    blocks_.pop_front();
    --idleWorkers_;
    lock.unlock();
    block();
    block = nullptr;  // its captures go before the lock is taken again
    lock.lock();
    ++idleWorkers_;
    // Workers that are blocked waiting for work count as idle, so this holds only when nothing is
    // queued or running.
    if (blocks_.empty() && idleWorkers_ == workers_) {
      idle_.notify_all();
    }
  }
}

}  // namespace platform
