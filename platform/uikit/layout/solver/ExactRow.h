#pragma once

#include <algorithm>
#include <vector>

#include "platform/uikit/layout/solver/Rational.h"
#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

struct ExactCell {
  Symbol symbol;
  Rational coefficient;
};

// A linear form over symbols, `constant + sum(coefficient * symbol)`, in
// exact fractions: what Row is to the double tableau, without the rounding
// rules, since nothing here is rounded. Cells are kept in symbol order, so
// adding one row to another is one merge of the two. A plain value.
class ExactRow {
public:
  ExactRow() = default;
  explicit ExactRow(Rational constant) : constant_(std::move(constant)) {}

  const Rational& constant() const { return constant_; }
  const std::vector<ExactCell>& cells() const { return cells_; }
  // The symbol's coefficient, or nullptr where it has none.
  const Rational* find(Symbol symbol) const;

  // Adds `coefficient * symbol`.
  void add(Symbol symbol, const Rational& coefficient);
  // Adds `factor * other`, constant included, and calls `added(symbol)` for
  // each symbol this row did not hold before.
  template <typename Added>
  void add(const ExactRow& other, const Rational& factor, Added&& added);
  // Takes the symbol's cell out and answers its coefficient (0 without one).
  Rational take(Symbol symbol);
  void negate();

  // For a row read as `0 = this`, solves for `symbol`, which must be present.
  void solveFor(Symbol symbol);
  // For a row that is the form of `basic`, solves for `entering`, which must
  // be present: afterwards it is the form of `entering`, holding `basic`.
  void solveFor(Symbol basic, Symbol entering);

private:
  std::vector<ExactCell>::iterator lowerBound(Symbol symbol);
  void scale(const Rational& factor);

  Rational constant_;
  std::vector<ExactCell> cells_;  // by symbol
};

template <typename Added>
void ExactRow::add(const ExactRow& other, const Rational& factor, Added&& added) {
  constant_ += factor * other.constant_;
  std::vector<ExactCell> merged;
  merged.reserve(cells_.size() + other.cells_.size());
  auto mine = cells_.begin();
  for (const ExactCell& theirs : other.cells_) {
    for (; mine != cells_.end() && mine->symbol < theirs.symbol; ++mine) {
      merged.push_back(std::move(*mine));
    }
    if (mine != cells_.end() && mine->symbol == theirs.symbol) {
      Rational sum = mine->coefficient + factor * theirs.coefficient;
      if (sum != 0) {
        merged.push_back(ExactCell{theirs.symbol, std::move(sum)});
      }
      ++mine;
    } else {
      merged.push_back(ExactCell{theirs.symbol, factor * theirs.coefficient});
      added(theirs.symbol);
    }
  }
  std::move(mine, cells_.end(), std::back_inserter(merged));
  cells_ = std::move(merged);
}

}  // namespace platform::solver
