/*
 * Runs the block unless cancelled, then marks the item finished and posts its queued
 * notifications; `notify` queues a notification or, once the item has finished, posts it at once.
 */
#include "platform/dispatch/DispatchWorkItem.h"

#include "platform/dispatch/DispatchQueue.h"

namespace platform {

DispatchWorkItem::DispatchWorkItem(std::function<void()> block) : block_(std::move(block)) {}

void DispatchWorkItem::perform() {
  if (!isCancelled()) {
    block_();
  }
  std::vector<Notification> due;
  {
    std::lock_guard lock(mutex_);
    finished_ = true;
    // Swapped out under the lock and posted after it is released, so no queue call is made while
    // `mutex_` is held.
    due.swap(notifications_);
  }
  for (Notification& notification : due) {
    notification.queue->async(std::move(notification.block), notification.origin);
  }
}

void DispatchWorkItem::notify(std::shared_ptr<DispatchQueue> queue, std::function<void()> block,
                              std::source_location origin) {
  {
    std::lock_guard lock(mutex_);
    if (!finished_) {
      notifications_.push_back(Notification{std::move(queue), std::move(block), origin});
      return;
    }
  }
  queue->async(std::move(block), origin);
}

}  // namespace platform
