#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>

namespace platform::solver {

std::vector<Cell>::iterator Row::find(Symbol symbol) {
  return std::lower_bound(cells_.begin(), cells_.end(), symbol.id,
                          [](const Cell& cell, std::uint32_t id) { return cell.symbol.id < id; });
}

std::vector<Cell>::const_iterator Row::find(Symbol symbol) const {
  return std::lower_bound(cells_.begin(), cells_.end(), symbol.id,
                          [](const Cell& cell, std::uint32_t id) { return cell.symbol.id < id; });
}

double Row::coefficientFor(Symbol symbol) const {
  auto position = find(symbol);
  return position != cells_.end() && position->symbol.id == symbol.id ? position->coefficient : 0.0;
}

void Row::insert(Symbol symbol, double coefficient) { insert(symbol, coefficient, NoObserver{}); }

void Row::insert(const Row& other, double factor) { insert(other, factor, NoObserver{}); }

bool Row::substitute(Symbol symbol, const Row& replacement) {
  return substitute(symbol, replacement, NoObserver{});
}

void Row::remove(Symbol symbol) {
  auto position = find(symbol);
  if (position != cells_.end() && position->symbol.id == symbol.id) {
    cells_.erase(position);
  }
}

void Row::reverseSign() { scale(-1.0); }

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

void Row::solveFor(Symbol basic, Symbol entering) {
  // basic = c + a * entering + rest  =>  entering = (basic - c - rest) / a
  auto position = find(entering);
  const double coefficient = position->coefficient;
  cells_.erase(position);
  scale(-1.0 / coefficient);
  // Inserted whatever its size: the caller's column index expects the cell.
  cells_.insert(find(basic), Cell{basic, 1.0 / coefficient});
}

}  // namespace platform::solver
