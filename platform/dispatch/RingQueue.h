#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace platform {

// A first-in first-out queue in one circular buffer that keeps its storage:
// a steady flow through it allocates nothing, where a deque allocates and
// frees a block every few items. It grows by doubling and never shrinks, so
// it holds as much as it once held at most. Elements are default-constructed
// in free slots and reset when they leave, so what a departed element owned
// is released at once. Not thread-safe.
template <typename T>
class RingQueue {
public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }

  // The element `index` places from the front.
  T& operator[](std::size_t index) { return slots_[slotOf(index)]; }
  const T& operator[](std::size_t index) const { return slots_[slotOf(index)]; }
  T& front() { return (*this)[0]; }
  const T& front() const { return (*this)[0]; }
  T& back() { return (*this)[size_ - 1]; }
  const T& back() const { return (*this)[size_ - 1]; }

  void push_back(T element) {
    if (size_ == slots_.size()) {
      grow();
    }
    slots_[slotOf(size_)] = std::move(element);
    ++size_;
  }

  void pop_front() {
    slots_[head_] = T{};
    head_ = (head_ + 1) & (slots_.size() - 1);
    --size_;
  }

  void swap(RingQueue& other) noexcept {
    slots_.swap(other.slots_);
    std::swap(head_, other.head_);
    std::swap(size_, other.size_);
  }

private:
  // Capacities are powers of two, so that wrapping is a mask.
  std::size_t slotOf(std::size_t index) const { return (head_ + index) & (slots_.size() - 1); }

  void grow() {
    std::vector<T> larger(slots_.empty() ? 16 : slots_.size() * 2);
    for (std::size_t index = 0; index < size_; ++index) {
      larger[index] = std::move((*this)[index]);
    }
    slots_ = std::move(larger);
    head_ = 0;
  }

  std::vector<T> slots_;
  std::size_t head_ = 0;
  std::size_t size_ = 0;
};

}  // namespace platform
