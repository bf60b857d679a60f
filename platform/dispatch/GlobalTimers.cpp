/*
 * Keeps pending global deadlines in a map ordered by (deadline, sequence), so equal deadlines come
 * out in posting order; one detached thread sleeps until the earliest and submits each due block
 * to the worker pool.
 */
#include "platform/dispatch/GlobalTimers.h"

#include <system_error>
#include <thread>

#include "platform/dispatch/WorkerPool.h"
#include "platform/foundation/Clock.h"

namespace platform {

GlobalTimers& GlobalTimers::shared() {
  static GlobalTimers* const timers = new GlobalTimers();
  return *timers;
}

void GlobalTimers::schedule(std::chrono::nanoseconds uptimeDeadline, std::function<void()> block) {
  {
    std::lock_guard lock(mutex_);
    blocks_.emplace(std::pair(uptimeDeadline, nextSequence_++), std::move(block));
    if (!started_) {
      try {
        std::thread([this] { run(); }).detach();
        started_ = true;
      } catch (const std::system_error&) {
        // no thread to be had now: the next deadline tries again
      }
    }
  }
  scheduled_.notify_one();
}

void GlobalTimers::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (blocks_.empty()) {
      scheduled_.wait(lock);
      continue;
    }
    const std::chrono::nanoseconds wait = blocks_.begin()->first.first - Clock::shared().uptime();
    if (wait > std::chrono::nanoseconds::zero()) {
      // A new schedule wakes the wait early; the loop then recomputes it, since the new block may
      // be due sooner.
      scheduled_.wait_for(lock, wait);
      continue;
    }
    std::function<void()> block = std::move(blocks_.begin()->second);
    blocks_.erase(blocks_.begin());
    // Unlocked while submitting, so callers of `schedule` are not held up by the pool.
    lock.unlock();
    WorkerPool::shared().submit(std::move(block));
    lock.lock();
  }
}

}  // namespace platform
