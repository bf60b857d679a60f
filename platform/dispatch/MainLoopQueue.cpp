/*
 * Holds the main loop's pending items so that the smallest (ready time, sequence) key comes out
 * first, although they are stored in three separate containers. `push` appends an item to the
 * posted or timer run only when its key is above that run's last key. Otherwise the item goes to
 * the ordered map, so each container stays sorted on its own and `takeFirstReady` only has to
 * compare their heads. `take` removes an item by key; a run marks the entry cancelled instead of
 * erasing it and drops marked entries once they reach its front. `firstReadyTime` and `forEach`
 * only read.
 */
#include "platform/dispatch/MainLoopQueue.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

void MainLoopQueue::push(const Key& key, Item item, bool readyNow) {
  // For example, a timer due at 50 ms pushed after one due at 100 ms fails the timer run's
  // `accepts` and waits in the map instead.
  Run& run = readyNow ? posted_ : timers_;
  if (run.accepts(key)) {
    run.push(key, std::move(item));
  } else {
    outOfOrder_.emplace(key, std::move(item));
  }
}

std::optional<MainLoopQueue::Item> MainLoopQueue::takeFirstReady(std::chrono::nanoseconds now,
                                                                 std::uint64_t sequenceBound) {
  auto waiting = outOfOrder_.begin();
  // Items posted during the turn keep their place for the next one.
  while (waiting != outOfOrder_.end() && waiting->first.readyTime <= now && waiting->first.sequence >= sequenceBound) {
    ++waiting;
  }
  // The skip loop stops either at an entry not yet ready, which makes this false, or at one
  // sequenced below the bound, so a ready waiting entry has always passed the bound check.
  const bool waitingReady = waiting != outOfOrder_.end() && waiting->first.readyTime <= now;
  Run* first = nullptr;
  const Queued* firstQueued = nullptr;
  // `readyFront` already rejects fronts that are not ready or that are sequenced at or past the
  // bound, so only keys are compared here.
  for (Run* run : {&posted_, &timers_}) {
    const Queued* front = run->readyFront(now, sequenceBound);
    if (front != nullptr && (firstQueued == nullptr || front->key < firstQueued->key)) {
      first = run;
      firstQueued = front;
    }
  }
  // On equal keys the map's entry wins. Example: posted front (10 ms, 7), map head (5 ms, 9), now
  // 20 ms, bound 12: the map key is smaller, so its item is returned.
  if (first != nullptr && (!waitingReady || firstQueued->key < waiting->first)) {
    return first->popFront();
  }
  if (waitingReady) {
    Item item = std::move(waiting->second);
    outOfOrder_.erase(waiting);
    return item;
  }
  return std::nullopt;
}

// Searches the map, then the posted run, then the timer run, and returns the first hit.
std::optional<MainLoopQueue::Item> MainLoopQueue::take(const Key& key) {
  if (const auto found = outOfOrder_.find(key); found != outOfOrder_.end()) {
    Item item = std::move(found->second);
    outOfOrder_.erase(found);
    return item;
  }
  if (auto item = posted_.take(key)) {
    return item;
  }
  return timers_.take(key);
}

// Ignores readiness and the sequence bound. A run's front is never a cancelled entry, so each head
// considered is a pending item's time.
std::optional<std::chrono::nanoseconds> MainLoopQueue::firstReadyTime() const {
  std::optional<std::chrono::nanoseconds> first;
  const auto consider = [&first](std::chrono::nanoseconds readyTime) {
    if (!first || readyTime < *first) {
      first = readyTime;
    }
  };
  for (const Run* run : {&posted_, &timers_}) {
    if (const Queued* front = run->front()) {
      consider(front->key.readyTime);
    }
  }
  if (!outOfOrder_.empty()) {
    consider(outOfOrder_.begin()->first.readyTime);
  }
  return first;
}

void MainLoopQueue::swap(MainLoopQueue& other) noexcept {
  posted_.swap(other.posted_);
  timers_.swap(other.timers_);
  outOfOrder_.swap(other.outOfOrder_);
}

// The runs still hold cancelled entries, which are filtered out here. The three sources
// interleave, so their items are gathered as pointers and sorted. `visit` must not change this
// queue, since `pending` points into it.
void MainLoopQueue::forEach(const std::function<void(const Key&, const Item&)>& visit) const {
  std::vector<std::pair<const Key*, const Item*>> pending;
  for (const Run* run : {&posted_, &timers_}) {
    run->forEach([&pending](const Queued& queued) {
      if (!queued.cancelled) {
        pending.emplace_back(&queued.key, &queued.item);
      }
    });
  }
  for (const auto& [key, item] : outOfOrder_) {
    pending.emplace_back(&key, &item);
  }
  std::sort(pending.begin(), pending.end(),
            [](const auto& first, const auto& second) { return *first.first < *second.first; });
  for (const auto& [key, item] : pending) {
    visit(*key, *item);
  }
}

// --- Run

const MainLoopQueue::Queued* MainLoopQueue::Run::readyFront(std::chrono::nanoseconds now,
                                                            std::uint64_t sequenceBound) const {
  const Queued* front = this->front();
  return front != nullptr && front->key.readyTime <= now && front->key.sequence < sequenceBound ? front : nullptr;
}

// Needs a non-empty run. Dropping cancelled entries afterwards keeps the front pending.
MainLoopQueue::Item MainLoopQueue::Run::popFront() {
  Item item = std::move(items_.front().item);
  items_.pop_front();
  dropCancelledFront();
  return item;
}

// Lower-bound binary search. Example: keys with sequences 3, 5, 8 and a search for 5: middle 1 is
// not below, so high becomes 1. Middle 0 is below, so low becomes 1, which is the match.
std::optional<MainLoopQueue::Item> MainLoopQueue::Run::take(const Key& key) {
  // Keys grow along the run: the first not below `key` is the only candidate.
  std::size_t low = 0;
  std::size_t high = items_.size();
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (items_[middle].key < key) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  // An entry already taken is still marked cancelled, so a second `take` of the same key returns
  // nothing.
  if (low == items_.size() || items_[low].key != key || items_[low].cancelled) {
    return std::nullopt;
  }
  Queued& found = items_[low];
  // Left in place, marked: erasing from the middle would move the rest.
  found.cancelled = true;
  Item item = std::move(found.item);
  // Only has an effect when the taken entry was the front.
  dropCancelledFront();
  return item;
}

void MainLoopQueue::Run::dropCancelledFront() {
  while (!items_.empty() && items_.front().cancelled) {
    items_.pop_front();
  }
}

}  // namespace platform
