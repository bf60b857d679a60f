#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <source_location>

#include "platform/dispatch/RingQueue.h"

namespace platform {

// The main loop's pending items in (ready time, sequence) order.
//
// Most items come in runs whose keys grow in posting order: posts ready at
// once, and timers of one delay set one after another (every fade of a
// screen's worth of views). Each kind queues in a ring of its own, without
// a tree node per item, while its keys grow; the rings keep their storage,
// so a steady flow of posts allocates nothing for them. An item that would
// break its run's order (a shorter timer after a longer one, a post by a
// worker that read the clock before another) waits in an ordered map. The
// next item is the first of the three. Not thread-safe: the main loop holds
// its lock.
class MainLoopQueue {
public:
  struct Key {
    std::chrono::nanoseconds readyTime;
    std::uint64_t sequence = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };

  struct Item {
    std::function<void()> block;
    const char* kind;
    std::source_location origin;
  };

  // `readyNow`: the item was posted ready at once.
  void push(const Key& key, Item item, bool readyNow);
  // The first item ready at `now` among those sequenced before `sequenceBound`.
  std::optional<Item> takeFirstReady(std::chrono::nanoseconds now, std::uint64_t sequenceBound);
  // Takes the item out; nothing when it already ran or left.
  std::optional<Item> take(const Key& key);
  std::optional<std::chrono::nanoseconds> firstReadyTime() const;
  void swap(MainLoopQueue& other) noexcept;
  // Every pending item in key order.
  void forEach(const std::function<void(const Key&, const Item&)>& visit) const;

private:
  struct Queued {
    Key key;
    Item item;
    bool cancelled = false;
  };
  // Items in posting order, their keys growing along it; a cancelled one is
  // marked and stays until it reaches the front, which is always pending.
  class Run {
  public:
    bool accepts(const Key& key) const { return items_.empty() || items_.back().key < key; }
    void push(const Key& key, Item item) { items_.push_back(Queued{key, std::move(item)}); }
    // The first item, when it is ready at `now` and was sequenced before
    // `sequenceBound`: sequences grow from the front, so when the front was
    // posted during the turn, so was the rest.
    const Queued* readyFront(std::chrono::nanoseconds now, std::uint64_t sequenceBound) const;
    const Queued* front() const { return items_.empty() ? nullptr : &items_.front(); }
    Item popFront();
    std::optional<Item> take(const Key& key);
    void swap(Run& other) noexcept { items_.swap(other.items_); }
    // Every item still queued, cancelled ones included, in posting order.
    template <typename Visit>
    void forEach(Visit visit) const {
      for (std::size_t index = 0; index < items_.size(); ++index) {
        visit(items_[index]);
      }
    }

  private:
    void dropCancelledFront();

    RingQueue<Queued> items_;
  };

  Run posted_;  // ready at once
  Run timers_;  // ready later
  std::map<Key, Item> outOfOrder_;
};

}  // namespace platform
