#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Variable.h"

namespace platform::solver {

// What an engine keeps per variable, in one open-addressing table: a lookup
// reads one slot instead of a bucket and then a node elsewhere on the heap,
// which matters when a pass over a large window finds little in the caches.
// Linear probing; an erased entry pulls later ones of its run back, so the
// table never fills with tombstones. Inserting or erasing moves entries:
// pointers into the table last until the next insertion or erasure. A plain
// value; one thread owns it.
template <typename Value>
class VariableMap {
public:
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() {
    slots_.clear();
    count_ = 0;
    shift_ = 63;
  }

  Value* find(Variable variable) {
    const std::size_t slot = slotOf(variable.identity());
    return slot == absent ? nullptr : &slots_[slot].value;
  }
  const Value* find(Variable variable) const {
    const std::size_t slot = slotOf(variable.identity());
    return slot == absent ? nullptr : &slots_[slot].value;
  }
  bool contains(Variable variable) const { return slotOf(variable.identity()) != absent; }

  // The variable's value, made by default when it had none; true when made.
  std::pair<Value*, bool> tryEmplace(Variable variable) {
    const std::uint64_t key = variable.identity();
    if (const std::size_t slot = slotOf(key); slot != absent) {
      return {&slots_[slot].value, false};
    }
    if (2 * (count_ + 1) > slots_.size()) {
      grow();
    }
    const std::size_t slot = freeSlotFrom(home(key));
    slots_[slot].key = key;
    ++count_;
    return {&slots_[slot].value, true};
  }
  Value& operator[](Variable variable) { return *tryEmplace(variable).first; }

  // False when the variable had no value.
  bool erase(Variable variable) {
    std::size_t hole = slotOf(variable.identity());
    if (hole == absent) {
      return false;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (hole + 1) & mask; slots_[next].key != emptyKey; next = (next + 1) & mask) {
      // An entry may fill the hole when its probe from home passes the hole.
      const std::size_t entryHome = home(slots_[next].key);
      if (((next - entryHome) & mask) >= ((next - hole) & mask)) {
        slots_[hole] = std::move(slots_[next]);
        hole = next;
      }
    }
    slots_[hole] = Slot{};
    --count_;
    return true;
  }

private:
  // Identities start at 1.
  static constexpr std::uint64_t emptyKey = 0;
  static constexpr std::size_t absent = SIZE_MAX;
  static constexpr std::size_t smallest = 8;

  struct Slot {
    std::uint64_t key = emptyKey;
    Value value{};
  };

  // Fibonacci hashing spreads consecutive identities apart.
  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::size_t slotOf(std::uint64_t key) const {
    if (slots_.empty()) {
      return absent;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = home(key);; slot = (slot + 1) & mask) {
      if (slots_[slot].key == key) {
        return slot;
      }
      if (slots_[slot].key == emptyKey) {
        return absent;
      }
    }
  }

  std::size_t freeSlotFrom(std::size_t slot) const {
    const std::size_t mask = slots_.size() - 1;
    while (slots_[slot].key != emptyKey) {
      slot = (slot + 1) & mask;
    }
    return slot;
  }

  void grow() {
    std::vector<Slot> old(std::max(2 * slots_.size(), smallest));
    old.swap(slots_);
    shift_ = 64 - std::countr_zero(slots_.size());
    for (Slot& slot : old) {
      if (slot.key != emptyKey) {
        slots_[freeSlotFrom(home(slot.key))] = std::move(slot);
      }
    }
  }

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t count_ = 0;
  int shift_ = 63;  // keeps as many top bits of a hash as the table has slots; set as it grows
};

}  // namespace platform::solver
