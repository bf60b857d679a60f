#pragma once

#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// The basic symbols whose rows the dual simplex must still make feasible,
// each held once however often its row goes negative, handed out lowest
// symbol first so every run pivots alike. A row is queued when it changes,
// which a pivot does to many rows: without the once-only rule the queue
// would grow with every pivot and each pick would scan all of it. Owned by
// one solver.
class InfeasibleRows {
public:
  bool isEmpty() const { return heap_.empty(); }
  void add(Symbol basic);
  // Precondition: !isEmpty().
  Symbol takeLowest();
  void clear();

private:
  std::vector<Symbol> heap_;  // a min-heap
  std::vector<bool> queued_;  // per symbol id
};

}  // namespace platform::solver
