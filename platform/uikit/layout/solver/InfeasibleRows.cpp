/*
 * Keeps a min-heap of basic symbols with a per-id flag, so each is queued at most once and taken
 * lowest first.
 */
#include "platform/uikit/layout/solver/InfeasibleRows.h"

#include <algorithm>
#include <functional>

namespace platform::solver {

void InfeasibleRows::add(Symbol basic) {
  if (basic.id() >= queued_.size()) {
    queued_.resize(basic.id() + 1, false);
  }
  if (queued_[basic.id()]) {
    return;
  }
  queued_[basic.id()] = true;
  heap_.push_back(basic);
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

Symbol InfeasibleRows::takeLowest() {
  std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
  const Symbol lowest = heap_.back();
  heap_.pop_back();
  // Clearing the flag lets the symbol be queued again when its row next changes.
  queued_[lowest.id()] = false;
  return lowest;
}

void InfeasibleRows::clear() {
  for (Symbol symbol : heap_) {
    queued_[symbol.id()] = false;
  }
  heap_.clear();
}

}  // namespace platform::solver
