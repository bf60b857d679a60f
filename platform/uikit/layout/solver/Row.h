#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// Coefficients and constants closer to zero than this count as zero, for
// numbers up to 1; for larger ones the bound grows with them (see `isNoise`).
inline constexpr double tolerance = 1e-10;

inline bool nearZero(double value) { return std::fabs(value) < tolerance; }

// Whether `value`, worked out from numbers as large as `magnitude`, is
// rounding noise. An absolute bound alone would keep the noise of large
// numbers, which a later pivot may divide by or read as a broken constraint.
inline bool isNoise(double value, double magnitude) { return std::fabs(value) < tolerance * std::max(1.0, magnitude); }

// `first + second`, or 0 when the sum is noise against what was added (the
// two cancel, so `first` alone tells their size).
inline double sumOrZero(double first, double second) {
  const double sum = first + second;
  return isNoise(sum, std::fabs(first)) ? 0.0 : sum;
}

// A coefficient smaller than this share of its row's largest is rounding
// noise left by cancellations over many pivots: pivoting on it blows the
// tableau up.
inline constexpr double pivotTolerance = 1e-9;

struct Cell {
  Symbol symbol;
  // Where the tableau's column index lists this cell; unused outside it.
  std::uint32_t columnEntry = 0;
  double coefficient = 0.0;
};

// A linear form over symbols, `constant + sum(coefficient * symbol)`, with its
// cells kept sorted by symbol. In the tableau a row gives the value of its
// basic symbol; as an objective it is the sum to minimise.
//
// Operations that add or drop cells tell an observer: `added(symbol)`
// returns the column entry to keep in the new cell, `dropped(symbol, entry)`
// hands back the entry of a cell that went. That lets the tableau keep its
// column index exact without any search. A plain value.
class Row {
public:
  Row() = default;
  explicit Row(double constant) : constant_(constant) {}

  double constant() const { return constant_; }
  const std::vector<Cell>& cells() const { return cells_; }
  bool hasCells() const { return !cells_.empty(); }
  // Inline: the ratio tests and constant edits ask for one cell of many rows.
  double coefficientFor(Symbol symbol) const {
    auto position = find(symbol);
    return position != cells_.end() && position->symbol == symbol ? position->coefficient : 0.0;
  }

  double largestCoefficient() const;
  // Whether `coefficient`, one of this row's, is noise (see pivotTolerance).
  bool isNoise(double coefficient) const { return std::fabs(coefficient) < pivotTolerance * largestCoefficient(); }

  // Adds to the constant and returns the new constant.
  double addToConstant(double delta) { return constant_ = sumOrZero(constant_, delta); }

  // Adds `coefficient * symbol`, dropping the cell when the sum is near zero.
  template <typename Observer>
  void insert(Symbol symbol, double coefficient, Observer&& observer);
  void insert(Symbol symbol, double coefficient) { insert(symbol, coefficient, NoObserver{}); }

  // Adds `factor * other`, constant included.
  template <typename Observer>
  void insert(const Row& other, double factor, Observer&& observer);
  void insert(const Row& other, double factor) { insert(other, factor, NoObserver{}); }

  // Replaces `symbol` by the form `replacement` (which must not hold it).
  // Returns false when the row does not hold the symbol.
  template <typename Observer>
  bool substitute(Symbol symbol, const Row& replacement, Observer&& observer);
  bool substitute(Symbol symbol, const Row& replacement) { return substitute(symbol, replacement, NoObserver{}); }

  // Drops a cell without telling anyone.
  void remove(Symbol symbol);
  void reverseSign() { scale(-1.0); }

  // For a row read as `0 = this`, solves for `symbol`, which must be present:
  // afterwards the row is the form `symbol = ...` without the symbol itself.
  void solveFor(Symbol symbol);
  // For a row that is the form of `basic`, solves for `entering`, which must
  // be present: afterwards the row is the form of `entering` and holds
  // `basic`, whose cell is reported as added whatever its size. The cell of
  // `entering` goes unreported: the caller clears that whole column.
  template <typename Observer>
  void solveFor(Symbol basic, Symbol entering, Observer&& observer);
  void solveFor(Symbol basic, Symbol entering) { solveFor(basic, entering, NoObserver{}); }

  // Gives every cell its column entry, for a row joining the tableau.
  template <typename Assign>
  void assignColumnEntries(Assign&& assign) {
    for (Cell& cell : cells_) {
      cell.columnEntry = assign(cell.symbol);
    }
  }

private:
  struct NoObserver {
    std::uint32_t added(Symbol) { return 0; }
    void dropped(Symbol, std::uint32_t) {}
  };

  std::vector<Cell>::iterator find(Symbol symbol) {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
  }
  std::vector<Cell>::const_iterator find(Symbol symbol) const {
    return std::lower_bound(cells_.begin(), cells_.end(), symbol,
                            [](const Cell& cell, Symbol wanted) { return cell.symbol < wanted; });
  }
  void scale(double factor);

  double constant_ = 0.0;
  std::vector<Cell> cells_;
};

template <typename Observer>
void Row::insert(Symbol symbol, double coefficient, Observer&& observer) {
  auto position = find(symbol);
  if (position != cells_.end() && position->symbol == symbol) {
    position->coefficient = sumOrZero(position->coefficient, coefficient);
    if (position->coefficient == 0.0) {
      observer.dropped(symbol, position->columnEntry);
      cells_.erase(position);
    }
    return;
  }
  if (nearZero(coefficient)) {
    return;
  }
  cells_.insert(position, Cell{symbol, observer.added(symbol), coefficient});
}

template <typename Observer>
void Row::insert(const Row& other, double factor, Observer&& observer) {
  addToConstant(factor * other.constant_);
  const std::size_t theirCount = other.cells_.size();
  if (theirCount * 8 < cells_.size()) {
    // A few cells into a long row: a search each beats a pass over the row.
    for (const Cell& cell : other.cells_) {
      insert(cell.symbol, factor * cell.coefficient, observer);
    }
    return;
  }
  // Count the symbols this row lacks, then merge from the back in place.
  std::size_t missing = 0;
  for (std::size_t mine = 0, theirs = 0; theirs < theirCount;) {
    if (mine == cells_.size() || other.cells_[theirs].symbol < cells_[mine].symbol) {
      ++missing;
      ++theirs;
    } else if (cells_[mine].symbol < other.cells_[theirs].symbol) {
      ++mine;
    } else {
      ++mine;
      ++theirs;
    }
  }
  std::size_t mine = cells_.size();
  std::size_t theirs = theirCount;
  cells_.resize(cells_.size() + missing);
  std::size_t write = cells_.size();
  bool cancelled = false;
  while (theirs > 0) {
    const Cell& their = other.cells_[theirs - 1];
    if (mine > 0 && their.symbol < cells_[mine - 1].symbol) {
      cells_[--write] = cells_[--mine];
      continue;
    }
    --theirs;
    if (mine > 0 && cells_[mine - 1].symbol == their.symbol) {
      Cell cell = cells_[--mine];
      cell.coefficient = sumOrZero(cell.coefficient, factor * their.coefficient);
      if (cell.coefficient == 0.0) {
        observer.dropped(cell.symbol, cell.columnEntry);
        cell.coefficient = 0.0;  // marks the cell for removal below
        cancelled = true;
      }
      cells_[--write] = cell;
      continue;
    }
    const double coefficient = factor * their.coefficient;
    if (nearZero(coefficient)) {
      cells_[--write] = Cell{their.symbol, 0, 0.0};
      cancelled = true;
    } else {
      cells_[--write] = Cell{their.symbol, observer.added(their.symbol), coefficient};
    }
  }
  if (cancelled) {
    // Live cells are never zero.
    std::erase_if(cells_, [](const Cell& cell) { return cell.coefficient == 0.0; });
  }
}

template <typename Observer>
bool Row::substitute(Symbol symbol, const Row& replacement, Observer&& observer) {
  auto position = find(symbol);
  if (position == cells_.end() || position->symbol != symbol) {
    return false;
  }
  const double coefficient = position->coefficient;
  observer.dropped(symbol, position->columnEntry);
  cells_.erase(position);
  insert(replacement, coefficient, observer);
  return true;
}

template <typename Observer>
void Row::solveFor(Symbol basic, Symbol entering, Observer&& observer) {
  // basic = c + a * entering + rest  =>  entering = (basic - c - rest) / a
  auto position = find(entering);
  const double coefficient = position->coefficient;
  cells_.erase(position);
  scale(-1.0 / coefficient);
  cells_.insert(find(basic), Cell{basic, observer.added(basic), 1.0 / coefficient});
}

}  // namespace platform::solver
