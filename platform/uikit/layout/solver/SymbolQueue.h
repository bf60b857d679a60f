#pragma once

#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// Symbols waiting for the solver's attention (rows the dual simplex must
// still make feasible, symbols that may enter the basis), each held once
// however often it is added, handed out lowest symbol first so every run
// pivots alike. Without the once-only rule the queue would grow with every
// pivot that touches a symbol again. Owned by one solver.
class SymbolQueue {
public:
  bool isEmpty() const { return heap_.empty(); }
  void add(Symbol symbol);
  // Precondition: !isEmpty().
  Symbol lowest() const { return heap_.front(); }
  Symbol takeLowest();
  void clear();

private:
  std::vector<Symbol> heap_;  // a min-heap
  std::vector<bool> queued_;  // per symbol id
};

}  // namespace platform::solver
