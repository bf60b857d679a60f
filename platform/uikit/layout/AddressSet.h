#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// A set of objects by address in one flat table, for what a layout pass
// gathers and drops again: once the table has grown, filling and clearing
// it allocates nothing, and a lookup reads one run of slots instead of
// chasing a node per entry. Open addressing with linear probing; the table
// is at most half full. A plain value; one thread owns it.
template <typename T>
class AddressSet {
public:
  // Empties the set and keeps the table.
  void clear() {
    if (size_ != 0) {
      std::fill(slots_.begin(), slots_.end(), nullptr);
      size_ = 0;
    }
  }
  void reserve(std::size_t count) {
    if (count * 2 > slots_.size()) {
      rehash(count * 2);
    }
  }
  // True when `object` was not there yet.
  bool insert(const T* object) {
    reserve(size_ + 1);
    const T*& slot = slots_[find(object)];
    if (slot == object) {
      return false;
    }
    slot = object;
    ++size_;
    return true;
  }
  bool contains(const T* object) const { return !slots_.empty() && slots_[find(object)] == object; }
  std::size_t size() const { return size_; }

private:
  // The slot that holds `object`, or the empty one where it would go.
  std::size_t find(const T* object) const {
    const std::size_t mask = slots_.size() - 1;
    // Fibonacci hashing: addresses share their low bits by alignment, so
    // the slot comes from the product's high bits.
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(object);
    std::size_t index = static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ULL) >> shift_) & mask;
    while (slots_[index] != nullptr && slots_[index] != object) {
      index = (index + 1) & mask;
    }
    return index;
  }
  void rehash(std::size_t wanted) {
    std::size_t capacity = 16;
    int bits = 4;
    while (capacity < wanted) {
      capacity *= 2;
      ++bits;
    }
    std::vector<const T*> old(capacity, nullptr);
    old.swap(slots_);
    shift_ = 64 - bits;
    for (const T* object : old) {
      if (object != nullptr) {
        slots_[find(object)] = object;
      }
    }
  }

  std::vector<const T*> slots_;  // nullptr: empty; a power of two long
  std::size_t size_ = 0;
  int shift_ = 60;
};

}  // namespace platform
