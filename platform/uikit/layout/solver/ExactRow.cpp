/*
 * Keeps the cells sorted by symbol, so finding or inserting one cell is a binary search. A cell
 * whose coefficient sums to zero is erased, never stored. Both solveFor overloads rearrange the
 * row by taking one cell out and scaling the rest by its coefficient.
 */
#include "platform/uikit/layout/solver/ExactRow.h"

namespace platform::solver {

std::vector<ExactCell>::iterator ExactRow::lowerBound(Symbol symbol) {
  return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                          [](const ExactCell& cell, Symbol wanted) { return cell.symbol < wanted; });
}

const Rational* ExactRow::find(Symbol symbol) const {
  auto position = std::lower_bound(cells_.begin(), cells_.end(), symbol,
                                   [](const ExactCell& cell, Symbol wanted) { return cell.symbol < wanted; });
  return position != cells_.end() && position->symbol == symbol ? &position->coefficient : nullptr;
}

void ExactRow::add(Symbol symbol, const Rational& coefficient) {
  auto position = lowerBound(symbol);
  if (position != cells_.end() && position->symbol == symbol) {
    position->coefficient += coefficient;
    if (position->coefficient == 0) {
      cells_.erase(position);
    }
  } else if (coefficient != 0) {
    cells_.insert(position, ExactCell{symbol, coefficient});
  }
}

Rational ExactRow::take(Symbol symbol) {
  auto position = lowerBound(symbol);
  if (position == cells_.end() || position->symbol != symbol) {
    return Rational(0);
  }
  Rational coefficient = std::move(position->coefficient);
  cells_.erase(position);
  return coefficient;
}

void ExactRow::negate() { scale(Rational(-1)); }

void ExactRow::scale(const Rational& factor) {
  constant_ *= factor;
  for (ExactCell& cell : cells_) {
    cell.coefficient *= factor;
  }
}

// Turns `0 = c + a*symbol + rest` into `symbol = -(c + rest)/a`. For example, `0 = 4 - 2x + y`
// gives `x = 2 + y/2`.
void ExactRow::solveFor(Symbol symbol) { scale(Rational(-1) / take(symbol)); }

void ExactRow::solveFor(Symbol basic, Symbol entering) {
  // basic = c + a * entering + rest  =>  entering = (basic - c - rest) / a
  const Rational coefficient = take(entering);
  scale(Rational(-1) / coefficient);
  // The old basic symbol joins the row with coefficient 1/a. For example, `b = 6 + 3e` becomes `e
  // = -2 + b/3`.
  add(basic, Rational(1) / coefficient);
}

}  // namespace platform::solver
