#pragma once

#include <cmath>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// Coefficients and constants closer to zero than this count as zero.
inline constexpr double tolerance = 1e-8;

inline bool nearZero(double value) { return std::fabs(value) < tolerance; }

struct Cell {
  Symbol symbol;
  double coefficient;
};

// A linear form over symbols, `constant + sum(coefficient * symbol)`, with its
// cells kept sorted by symbol id. In the tableau a row gives the value of its
// basic symbol; as an objective it is the sum to minimise.
//
// Operations that add or drop cells report each added or dropped symbol to an
// observer (`added(symbol)`, `dropped(symbol)`), so the tableau can keep its
// column index exact without searching. A plain value.
class Row {
public:
  Row() = default;
  explicit Row(double constant) : constant_(constant) {}

  double constant() const { return constant_; }
  const std::vector<Cell>& cells() const { return cells_; }
  bool hasCells() const { return !cells_.empty(); }
  double coefficientFor(Symbol symbol) const;

  // Adds to the constant and returns the new constant.
  double addToConstant(double delta) { return constant_ += delta; }

  // Adds `coefficient * symbol`, dropping the cell when the sum is near zero.
  template <typename Observer>
  void insert(Symbol symbol, double coefficient, Observer&& observer);
  void insert(Symbol symbol, double coefficient);

  // Adds `factor * other`, constant included.
  template <typename Observer>
  void insert(const Row& other, double factor, Observer&& observer);
  void insert(const Row& other, double factor);

  // Replaces `symbol` by the form `replacement` (which must not hold it).
  // Returns false when the row does not hold the symbol.
  template <typename Observer>
  bool substitute(Symbol symbol, const Row& replacement, Observer&& observer);
  bool substitute(Symbol symbol, const Row& replacement);

  void remove(Symbol symbol);
  void reverseSign();

  // For a row read as `0 = this`, solves for `symbol`, which must be present:
  // afterwards the row is the form `symbol = ...` without the symbol itself.
  void solveFor(Symbol symbol);
  // For a row that is the form of `basic`, solves for `entering`, which must
  // be present: afterwards the row is the form of `entering` and holds
  // `basic`. The cell set changes by exactly those two symbols.
  void solveFor(Symbol basic, Symbol entering);

private:
  struct NoObserver {
    void added(Symbol) {}
    void dropped(Symbol) {}
  };

  std::vector<Cell>::iterator find(Symbol symbol);
  std::vector<Cell>::const_iterator find(Symbol symbol) const;
  void scale(double factor);

  double constant_ = 0.0;
  std::vector<Cell> cells_;
};

template <typename Observer>
void Row::insert(Symbol symbol, double coefficient, Observer&& observer) {
  auto position = find(symbol);
  if (position != cells_.end() && position->symbol.id == symbol.id) {
    position->coefficient += coefficient;
    if (nearZero(position->coefficient)) {
      cells_.erase(position);
      observer.dropped(symbol);
    }
    return;
  }
  if (nearZero(coefficient)) {
    return;
  }
  cells_.insert(position, Cell{symbol, coefficient});
  observer.added(symbol);
}

template <typename Observer>
void Row::insert(const Row& other, double factor, Observer&& observer) {
  constant_ += factor * other.constant_;
  if (other.cells_.empty()) {
    return;
  }
  // One merge of two sorted lists into a fresh list.
  std::vector<Cell> merged;
  merged.reserve(cells_.size() + other.cells_.size());
  auto mine = cells_.begin();
  auto theirs = other.cells_.begin();
  while (mine != cells_.end() || theirs != other.cells_.end()) {
    if (theirs == other.cells_.end() || (mine != cells_.end() && mine->symbol.id < theirs->symbol.id)) {
      merged.push_back(*mine++);
    } else if (mine == cells_.end() || theirs->symbol.id < mine->symbol.id) {
      const double coefficient = factor * theirs->coefficient;
      if (!nearZero(coefficient)) {
        merged.push_back(Cell{theirs->symbol, coefficient});
        observer.added(theirs->symbol);
      }
      ++theirs;
    } else {
      const double coefficient = mine->coefficient + factor * theirs->coefficient;
      if (nearZero(coefficient)) {
        observer.dropped(mine->symbol);
      } else {
        merged.push_back(Cell{mine->symbol, coefficient});
      }
      ++mine;
      ++theirs;
    }
  }
  cells_ = std::move(merged);
}

template <typename Observer>
bool Row::substitute(Symbol symbol, const Row& replacement, Observer&& observer) {
  auto position = find(symbol);
  if (position == cells_.end() || position->symbol.id != symbol.id) {
    return false;
  }
  const double coefficient = position->coefficient;
  cells_.erase(position);
  observer.dropped(symbol);
  insert(replacement, coefficient, observer);
  return true;
}

}  // namespace platform::solver
