#include "platform/dispatch/MainLoopQueue.h"

#include <algorithm>
#include <utility>

namespace platform {

void MainLoopQueue::push(const Key& key, Item item, bool readyNow) {
  if (readyNow && (inOrder_.empty() || inOrder_.back().key < key)) {
    inOrder_.push_back(Queued{key, std::move(item)});
  } else {
    // Timers of one duration set in turn come due in turn: the hint takes
    // those to the end without a walk down the tree.
    outOfOrder_.emplace_hint(outOfOrder_.end(), key, std::move(item));
  }
}

std::optional<MainLoopQueue::Item> MainLoopQueue::takeFirstReady(std::chrono::nanoseconds now,
                                                                 std::uint64_t sequenceBound) {
  auto waiting = outOfOrder_.begin();
  // Items posted during the turn keep their place for the next one.
  while (waiting != outOfOrder_.end() && waiting->first.readyTime <= now && waiting->first.sequence >= sequenceBound) {
    ++waiting;
  }
  const bool waitingReady = waiting != outOfOrder_.end() && waiting->first.readyTime <= now;
  // The deque's sequences grow from its front: when its front was posted
  // during the turn, so was the rest.
  const bool queuedReady =
      !inOrder_.empty() && inOrder_.front().key.readyTime <= now && inOrder_.front().key.sequence < sequenceBound;
  if (queuedReady && (!waitingReady || inOrder_.front().key < waiting->first)) {
    Item item = std::move(inOrder_.front().item);
    inOrder_.pop_front();
    dropCancelledFront();
    return item;
  }
  if (waitingReady) {
    Item item = std::move(waiting->second);
    outOfOrder_.erase(waiting);
    return item;
  }
  return std::nullopt;
}

std::optional<MainLoopQueue::Item> MainLoopQueue::take(const Key& key) {
  if (const auto found = outOfOrder_.find(key); found != outOfOrder_.end()) {
    Item item = std::move(found->second);
    outOfOrder_.erase(found);
    return item;
  }
  const auto found = std::lower_bound(inOrder_.begin(), inOrder_.end(), key,
                                      [](const Queued& queued, const Key& sought) { return queued.key < sought; });
  if (found == inOrder_.end() || found->key != key || found->cancelled) {
    return std::nullopt;
  }
  // Left in place, marked: erasing from the middle would move the rest.
  found->cancelled = true;
  Item item = std::move(found->item);
  dropCancelledFront();
  return item;
}

std::optional<std::chrono::nanoseconds> MainLoopQueue::firstReadyTime() const {
  std::optional<std::chrono::nanoseconds> first;
  if (!inOrder_.empty()) {
    first = inOrder_.front().key.readyTime;
  }
  if (!outOfOrder_.empty() && (!first || outOfOrder_.begin()->first.readyTime < *first)) {
    first = outOfOrder_.begin()->first.readyTime;
  }
  return first;
}

void MainLoopQueue::swap(MainLoopQueue& other) noexcept {
  inOrder_.swap(other.inOrder_);
  outOfOrder_.swap(other.outOfOrder_);
}

void MainLoopQueue::forEach(const std::function<void(const Key&, const Item&)>& visit) const {
  auto queued = inOrder_.begin();
  auto waiting = outOfOrder_.begin();
  while (queued != inOrder_.end() || waiting != outOfOrder_.end()) {
    if (queued != inOrder_.end() && queued->cancelled) {
      ++queued;
    } else if (waiting == outOfOrder_.end() || (queued != inOrder_.end() && queued->key < waiting->first)) {
      visit(queued->key, queued->item);
      ++queued;
    } else {
      visit(waiting->first, waiting->second);
      ++waiting;
    }
  }
}

void MainLoopQueue::dropCancelledFront() {
  while (!inOrder_.empty() && inOrder_.front().cancelled) {
    inOrder_.pop_front();
  }
}

}  // namespace platform
