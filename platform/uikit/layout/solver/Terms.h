#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <type_traits>

#include "platform/uikit/layout/solver/Variable.h"

namespace platform::solver {

// One variable times its coefficient.
struct Term {
  Variable variable;
  double coefficient = 1.0;
};

// The terms of an expression, in order. A layout's constraints nearly all
// have four terms or fewer (two edges, each perhaps with a size), and each
// is copied at every stage of the engine: those are kept in place, so a
// copy allocates nothing; longer ones go to the heap. A plain value.
class Terms {
public:
  Terms() = default;
  Terms(std::initializer_list<Term> terms);
  Terms(const Terms& other);
  Terms(Terms&& other) noexcept;
  Terms& operator=(const Terms& other);
  Terms& operator=(Terms&& other) noexcept;
  ~Terms();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Term* begin() { return data(); }
  Term* end() { return data() + size_; }
  const Term* begin() const { return data(); }
  const Term* end() const { return data() + size_; }
  Term& operator[](std::size_t index) { return data()[index]; }
  const Term& operator[](std::size_t index) const { return data()[index]; }

  void reserve(std::size_t capacity);
  void push_back(const Term& term);
  // Drops the terms `drop` holds for, keeping the others' order.
  template <typename Predicate>
  void eraseIf(Predicate drop);

private:
  static constexpr std::uint32_t inlineCapacity = 4;
  static_assert(std::is_trivially_copyable_v<Term> && std::is_trivially_destructible_v<Term>);

  Term* data() { return heap_ != nullptr ? heap_ : reinterpret_cast<Term*>(inline_); }
  const Term* data() const { return heap_ != nullptr ? heap_ : reinterpret_cast<const Term*>(inline_); }
  void assign(const Terms& other);
  void release();

  std::uint32_t size_ = 0;
  std::uint32_t capacity_ = inlineCapacity;
  Term* heap_ = nullptr;
  alignas(Term) unsigned char inline_[inlineCapacity * sizeof(Term)];
};

template <typename Predicate>
void Terms::eraseIf(Predicate drop) {
  Term* kept = begin();
  for (const Term& term : *this) {
    if (!drop(term)) {
      *kept++ = term;
    }
  }
  size_ = static_cast<std::uint32_t>(kept - begin());
}

}  // namespace platform::solver
