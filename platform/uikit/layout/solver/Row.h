#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/CellIndex.h"
#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// Coefficients closer to zero than this count as zero when they come into a
// row, and values this far past a bound count as on it.
inline constexpr double tolerance = 1e-10;

inline bool nearZero(double value) { return std::fabs(value) < tolerance; }

// Whether `value`, worked out from numbers as large as `magnitude`, is
// rounding noise. An absolute bound alone would keep the noise of large
// numbers, which a later pivot may divide by or read as a broken constraint.
inline bool isNoise(double value, double magnitude) { return std::fabs(value) < tolerance * std::max(1.0, magnitude); }

// A sum smaller than this share of what was added is what rounding left of
// a cancellation. Numbers in the tableau carry far more error than one unit
// in the last place after many pivots with fractional coefficients, and a
// remnant kept would later be divided by or read as a broken constraint.
inline constexpr double cancelledShare = 1e-9;

// `first + second`, or 0 when the two cancel down to rounding.
inline double sumOrZero(double first, double second) {
  const double sum = first + second;
  return std::fabs(sum) <= cancelledShare * std::max(std::fabs(first), std::fabs(second)) ? 0.0 : sum;
}

// A coefficient smaller than this share of its row's largest is rounding
// noise: pivoting on it blows the tableau up.
inline constexpr double pivotTolerance = 1e-9;

struct Cell {
  Symbol symbol;
  // Where the tableau's column index lists this cell; unused outside it.
  std::uint32_t columnEntry = 0;
  double coefficient = 0.0;
};

// A linear form over symbols, `constant + sum(coefficient * symbol)`. In the
// tableau a row gives the value of its basic symbol; as an objective it is
// the sum to minimise. A cell whose coefficient cancels to rounding is
// dropped.
//
// Cells are kept in the order they came, a dropped cell's place taken by
// the last one; a long row also indexes them by symbol (CellIndex). So
// reading, adding or dropping one cell costs the same however long the
// row, and adding a short row costs what that row holds. Adding a row about
// as long touches every cell anyway: it drops the index, which the next
// search builds again.
//
// Operations that add or drop cells tell an observer: `added(symbol)`
// returns the column entry to keep in the new cell, `dropped(symbol, entry)`
// hands back the entry of a cell that went. That lets the tableau keep its
// column index exact without any search. A plain value.
class Row {
public:
  Row() = default;
  explicit Row(double constant) : constant_(constant) {}
  // Room for `cells` cells, so a row built term by term grows once.
  Row(double constant, std::size_t cells) : constant_(constant) { cells_.reserve(cells); }

  double constant() const { return constant_; }
  const std::vector<Cell>& cells() const { return cells_; }
  bool hasCells() const { return !cells_.empty(); }
  // The symbol's cell, or nullptr.
  const Cell* find(Symbol symbol) const;
  double coefficientFor(Symbol symbol) const {
    const Cell* cell = find(symbol);
    return cell != nullptr ? cell->coefficient : 0.0;
  }

  double largestCoefficient() const;
  // Whether one of this row's coefficients is noise (see pivotTolerance).
  bool isNoise(double coefficient) const { return std::fabs(coefficient) < pivotTolerance * largestCoefficient(); }

  // Adds to the constant and returns the new constant.
  double addToConstant(double delta) { return constant_ = sumOrZero(constant_, delta); }

  // Adds `coefficient * symbol`, dropping the cell when the sum is noise.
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
  void reverseSign();

  // For a row read as `0 = this`, solves for `symbol`, which must be present:
  // afterwards the row is the form `symbol = ...` without the symbol itself.
  void solveFor(Symbol symbol);
  // For a row that is the form of `basic`, solves for `entering`, which must
  // be present: afterwards the row is the form of `entering` and holds
  // `basic`, whose cell is reported as added. The cell of `entering` goes
  // unreported: the caller clears that whole column.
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

  // Rows longer than this index their cells; shorter ones are searched.
  static constexpr std::size_t indexedFrom = 12;

  // Where each of this row's cells is, by symbol id, in a scratch table
  // shared by the rows of one thread; `forgetPositions` empties it again.
  // Adding a row about as long as this one looks its cells up there: one
  // pass over each row, as a merge of sorted rows would be.
  std::vector<std::uint32_t>& notePositions() const;
  void forgetPositions(std::vector<std::uint32_t>& positions) const;

  std::uint32_t positionOf(Symbol symbol) const;
  // Looks for the cell without the index.
  std::uint32_t scanFor(Symbol symbol) const;
  // Whether adding `other` goes cell by cell through the index rather
  // than in one pass that drops it.
  bool isMergedShort(const Row& other) const { return other.cells_.size() * 4 < cells_.size(); }
  void append(const Cell& cell);
  void eraseAt(std::uint32_t position);
  // Takes the cell at `position` out and answers its coefficient.
  double take(std::uint32_t position);
  void scale(double factor);

  double constant_ = 0.0;
  std::vector<Cell> cells_;
  mutable CellIndex index_;  // empty while the row is short or after a long merge
};

template <typename Observer>
void Row::insert(Symbol symbol, double coefficient, Observer&& observer) {
  const std::uint32_t position = positionOf(symbol);
  if (position != CellIndex::absent) {
    Cell& cell = cells_[position];
    cell.coefficient = sumOrZero(cell.coefficient, coefficient);
    if (cell.coefficient == 0.0) {
      observer.dropped(symbol, cell.columnEntry);
      eraseAt(position);
    }
    return;
  }
  if (nearZero(coefficient)) {
    return;
  }
  append(Cell{symbol, observer.added(symbol), coefficient});
}

template <typename Observer>
void Row::insert(const Row& other, double factor, Observer&& observer) {
  addToConstant(factor * other.constant_);
  if (isMergedShort(other)) {
    for (const Cell& cell : other.cells_) {
      insert(cell.symbol, factor * cell.coefficient, observer);
    }
    return;
  }
  index_.clear();
  // Room for every cell at once, growing geometrically as push_back would.
  const std::size_t room = cells_.size() + other.cells_.size();
  if (room > cells_.capacity()) {
    cells_.reserve(std::max(room, 2 * cells_.capacity()));
  }
  std::vector<std::uint32_t>& positions = notePositions();
  bool cancelled = false;
  for (const Cell& cell : other.cells_) {
    const double coefficient = factor * cell.coefficient;
    const std::uint32_t id = cell.symbol.id();
    const std::uint32_t position = id < positions.size() ? positions[id] : CellIndex::absent;
    if (position == CellIndex::absent) {
      if (!nearZero(coefficient)) {
        append(Cell{cell.symbol, observer.added(cell.symbol), coefficient});
      }
    } else {
      Cell& mine = cells_[position];
      mine.coefficient = sumOrZero(mine.coefficient, coefficient);
      cancelled = cancelled || mine.coefficient == 0.0;
    }
  }
  forgetPositions(positions);
  // Cells that cancelled go once the positions are no longer needed.
  for (std::size_t position = cells_.size(); cancelled && position-- > 0;) {
    if (cells_[position].coefficient == 0.0) {
      observer.dropped(cells_[position].symbol, cells_[position].columnEntry);
      eraseAt(static_cast<std::uint32_t>(position));
    }
  }
}

template <typename Observer>
bool Row::substitute(Symbol symbol, const Row& replacement, Observer&& observer) {
  // A replacement long enough to be merged in one pass drops the index
  // anyway: building it only to find one cell would cost more than a scan.
  const bool merged = !isMergedShort(replacement);
  const std::uint32_t position = merged && index_.isEmpty() ? scanFor(symbol) : positionOf(symbol);
  if (position == CellIndex::absent) {
    return false;
  }
  observer.dropped(symbol, cells_[position].columnEntry);
  insert(replacement, take(position), observer);
  return true;
}

template <typename Observer>
void Row::solveFor(Symbol basic, Symbol entering, Observer&& observer) {
  // basic = c + a * entering + rest  =>  entering = (basic - c - rest) / a
  const double coefficient = take(positionOf(entering));
  scale(-1.0 / coefficient);
  append(Cell{basic, observer.added(basic), 1.0 / coefficient});
}

}  // namespace platform::solver
