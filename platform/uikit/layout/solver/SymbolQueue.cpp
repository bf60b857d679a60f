/*
 * Keeps a min-heap of symbols beside a flag per symbol id: add skips a symbol whose flag is set,
 * and takeLowest and clear reset the flags of the symbols that leave.
 */
#include "platform/uikit/layout/solver/SymbolQueue.h"

#include <algorithm>
#include <functional>

namespace platform::solver {

void SymbolQueue::add(Symbol symbol) {
  if (symbol.id() >= queued_.size()) {
    queued_.resize(symbol.id() + 1, false);
  }
  if (queued_[symbol.id()]) {
    return;
  }
  queued_[symbol.id()] = true;
  heap_.push_back(symbol);
  // std::greater turns the standard max-heap into a min-heap, so front() is the lowest symbol.
  std::push_heap(heap_.begin(), heap_.end(), std::greater<>());
}

Symbol SymbolQueue::takeLowest() {
  std::pop_heap(heap_.begin(), heap_.end(), std::greater<>());
  const Symbol lowest = heap_.back();
  heap_.pop_back();
  queued_[lowest.id()] = false;
  return lowest;
}

void SymbolQueue::clear() {
  for (Symbol symbol : heap_) {
    queued_[symbol.id()] = false;
  }
  heap_.clear();
}

}  // namespace platform::solver
