#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>
#include <cmath>

namespace platform::solver {

double Row::largestCoefficient() const {
  double largest = 0.0;
  for (const Cell& cell : cells_) {
    largest = std::max(largest, std::fabs(cell.coefficient));
  }
  return largest;
}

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
