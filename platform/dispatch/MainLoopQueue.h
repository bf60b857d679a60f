#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <source_location>
#include <vector>

namespace platform {

// The main loop's pending items in (ready time, sequence) order.
//
// Most items are posted ready at once, each with a later key than the one
// before: those queue in a deque, without a tree node each, in the order
// they run. Items with a later ready time, or posted out of order by a worker
// that read the clock before another, wait in an ordered map. The next item
// is the first of the two. Not thread-safe: the main loop holds its lock.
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

  // Drops cancelled items from the front, so that the front is always pending.
  void dropCancelledFront();

  std::deque<Queued> inOrder_;
  std::map<Key, Item> outOfOrder_;
};

}  // namespace platform
