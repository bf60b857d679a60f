#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>

namespace platform::solver {

std::vector<Cell>::iterator Row::find(Symbol symbol) {
  return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                          [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
}

std::vector<Cell>::const_iterator Row::find(Symbol symbol) const {
  return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                          [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
}

double Row::coefficientFor(Symbol symbol) const {
  auto position = find(symbol);
  return position != cells_.end() && position->symbol == symbol ? position->coefficient : 0.0;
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
