/*
 * Manages the storage of Terms. Up to four terms sit in the inline buffer, and reserve moves them
 * to one heap block when more are needed, with push_back doubling the capacity. Term is trivially
 * copyable, so copies use memcpy; a move takes the heap block or copies the inline bytes, leaving
 * the source empty with inline capacity.
 */
#include "platform/uikit/layout/solver/Terms.h"

#include <cstring>
#include <new>
#include <utility>

namespace platform::solver {

Terms::Terms(std::initializer_list<Term> terms) {
  reserve(terms.size());
  for (const Term& term : terms) {
    push_back(term);
  }
}

Terms::Terms(const Terms& other) { assign(other); }

Terms::Terms(Terms&& other) noexcept
    : size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, inlineCapacity)),
      heap_(std::exchange(other.heap_, nullptr)) {
  if (heap_ == nullptr) {
    // Inline terms cannot be handed over, so their bytes are copied.
    std::memcpy(inline_, other.inline_, size_ * sizeof(Term));
  }
}

Terms& Terms::operator=(const Terms& other) {
  if (this != &other) {
    // Size is zeroed first so that, if assign must grow, reserve copies none of the old terms.
    size_ = 0;
    assign(other);
  }
  return *this;
}

Terms& Terms::operator=(Terms&& other) noexcept {
  if (this != &other) {
    release();
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, inlineCapacity);
    heap_ = std::exchange(other.heap_, nullptr);
    if (heap_ == nullptr) {
      std::memcpy(inline_, other.inline_, size_ * sizeof(Term));
    }
  }
  return *this;
}

Terms::~Terms() { release(); }

void Terms::reserve(std::size_t capacity) {
  if (capacity <= capacity_) {
    return;
  }
  auto* grown = static_cast<Term*>(::operator new(capacity * sizeof(Term)));
  std::memcpy(static_cast<void*>(grown), data(), size_ * sizeof(Term));
  // release frees only an old heap block and resets capacity to four, so capacity_ is set after
  // it; growing from 4 inline terms gives an 8-term heap block.
  release();
  heap_ = grown;
  capacity_ = static_cast<std::uint32_t>(capacity);
}

void Terms::push_back(const Term& term) {
  // Copied first: `term` may be one of these terms, which growing moves.
  const Term added = term;
  if (size_ == capacity_) {
    reserve(std::size_t(capacity_) * 2);
  }
  new (data() + size_) Term(added);
  ++size_;
}

void Terms::assign(const Terms& other) {
  reserve(other.size_);
  std::memcpy(static_cast<void*>(data()), other.data(), other.size_ * sizeof(Term));
  size_ = other.size_;
}

void Terms::release() {
  ::operator delete(heap_);
  heap_ = nullptr;
  capacity_ = inlineCapacity;
}

}  // namespace platform::solver
