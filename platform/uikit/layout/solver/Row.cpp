#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>

namespace platform::solver {

void Row::remove(Symbol symbol) {
  auto position = find(symbol);
  if (position != cells_.end() && position->symbol == symbol) {
    cells_.erase(position);
  }
}

void Row::scale(double factor) {
  constant_ *= factor;
  for (Cell& cell : cells_) {
    cell.coefficient *= factor;
  }
}

void Row::solveFor(Symbol symbol) {
  auto position = find(symbol);
  const double coefficient = position->coefficient;
  cells_.erase(position);
  scale(-1.0 / coefficient);
}

}  // namespace platform::solver
