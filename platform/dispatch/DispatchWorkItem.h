#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <source_location>
#include <utility>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

class DispatchQueue;

// A block with a cancel flag and completion notifications. A cancelled item
// that has not started never runs its block; when it is performed anyway (a
// queue reaching it) it still counts as finished, so its notifications run.
// Notifications run once, after the first perform returns.
// Thread-safe. Held by `std::shared_ptr`; a queue keeps the item while it waits.
class MORVIK_PLATFORM_EXPORT DispatchWorkItem {
public:
  explicit DispatchWorkItem(std::function<void()> block);

  void perform();
  void cancel() { cancelled_.store(true); }
  bool isCancelled() const { return cancelled_.load(); }

  // Posts `block` to `queue` when the item has finished, or at once if it has.
  void notify(std::shared_ptr<DispatchQueue> queue, std::function<void()> block,
              std::source_location origin = std::source_location::current());

private:
  struct Notification {
    std::shared_ptr<DispatchQueue> queue;
    std::function<void()> block;
    std::source_location origin;
  };

  const std::function<void()> block_;
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  bool finished_ = false;
  std::vector<Notification> notifications_;
};

}  // namespace platform
