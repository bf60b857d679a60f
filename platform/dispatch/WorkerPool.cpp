#include "platform/dispatch/WorkerPool.h"

#include <algorithm>
#include <thread>
#include <utility>

namespace platform {

WorkerPool& WorkerPool::shared() {
  static WorkerPool* const pool = new WorkerPool();
  return *pool;
}

// At least four workers, so that a few blocked in semaphore waits (probing
// loops that wait for the main thread) leave others free.
WorkerPool::WorkerPool() : workerCount_(std::max(4U, std::thread::hardware_concurrency())) {
  for (unsigned index = 0; index < workerCount_; ++index) {
    std::thread([this] { work(); }).detach();
  }
}

void WorkerPool::submit(std::function<void()> block) {
  {
    std::lock_guard lock(mutex_);
    blocks_.push_back(std::move(block));
  }
  submitted_.notify_one();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> block;
    {
      std::unique_lock lock(mutex_);
      submitted_.wait(lock, [this] { return !blocks_.empty(); });
      block = std::move(blocks_.front());
      blocks_.pop_front();
    }
    block();
  }
}

}  // namespace platform
