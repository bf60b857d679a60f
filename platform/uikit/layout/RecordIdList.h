#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// The ids of the records that share something (a variable, a strength), in
// the order they came: a few words where a hash set would allocate a node
// per id. A record that goes is left in place and skipped by its readers
// until the gone outnumber the rest; the list is compacted then, so even a
// variable that every row of a long stack uses drops each record in
// amortized constant time. Not thread-safe.
class RecordIdList {
public:
  // Adds `id` unless it was the last one added (a record naming the variable
  // twice comes once).
  void add(std::uint64_t id) {
    if (ids_.empty() || ids_.back() != id) {
      if (ids_.empty()) {
        ids_.reserve(initialCapacity);
      }
      ids_.push_back(id);
      ++held_;
    }
  }

  // Notes that `id`, added once, goes; `held(other)` tells whether another
  // id is still a record. False when no record is left.
  template <typename Held>
  bool drop(std::uint64_t id, Held held) {
    if (--held_ == 0) {
      ids_.clear();
      return false;
    }
    if (ids_.size() > 2 * held_ + initialCapacity) {
      std::erase_if(ids_, [&](std::uint64_t other) { return other == id || !held(other); });
    }
    return true;
  }

  // Every id added, gone ones included: readers skip those.
  const std::vector<std::uint64_t>& ids() const { return ids_; }

private:
  static constexpr std::size_t initialCapacity = 4;

  std::vector<std::uint64_t> ids_;
  std::size_t held_ = 0;
};

}  // namespace platform
