#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Row.h"

namespace platform::solver {

// The lexicographic objective: one row to minimise per distinct strength
// level, strongest first. A level exists while constraints use it. Rows are
// kept in terms of the tableau's non-basic symbols. Owned by one solver.
class Objective {
public:
  // The row of a level, created when the first constraint takes it.
  Row& acquire(double level);
  Row& rowFor(double level);
  // Drops a level once its last constraint is gone.
  void release(double level);

  // Rows strongest first; valid until a level is acquired or released.
  const std::vector<Row*>& rows() const { return rows_; }
  // The summed weighted error of the current solution at each level above
  // `level`, strongest first.
  std::vector<std::pair<double, double>> valuesAbove(double level) const;
  void substitute(Symbol symbol, const Row& replacement);
  void remove(Symbol symbol);

private:
  struct Level {
    double level;
    Row row;
    std::size_t users = 0;
  };

  std::vector<Level>::iterator find(double level);
  void refreshRows();

  std::vector<Level> levels_;
  std::vector<Row*> rows_;
};

}  // namespace platform::solver
