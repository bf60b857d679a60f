#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>

namespace platform {

// The deadlines of blocks posted to the global queues with `asyncAfter` on
// the real clock, kept by a thread of their own so that they fall due whether
// or not the main loop runs: at its deadline a block goes to the worker pool,
// those of equal deadlines in the order posted. Thread-safe. A process-wide
// object that is never destroyed; its thread starts with the first deadline.
class GlobalTimers {
public:
  static GlobalTimers& shared();

  void schedule(std::chrono::nanoseconds uptimeDeadline, std::function<void()> block);

private:
  GlobalTimers() = default;

  void run();

  std::mutex mutex_;
  std::condition_variable scheduled_;
  std::map<std::pair<std::chrono::nanoseconds, std::uint64_t>, std::function<void()>> blocks_;
  std::uint64_t nextSequence_ = 0;
  bool started_ = false;
};

}  // namespace platform
