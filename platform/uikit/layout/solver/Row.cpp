/*
 * Finds, adds and drops a row's cells by symbol. Short rows are scanned; a row longer than
 * indexedFrom builds its CellIndex on the first search, and append and eraseAt keep that index in
 * step. notePositions fills a per-thread table from symbol id to cell position for long merges,
 * and forgetPositions must reset it before that table is used again.
 */
#include "platform/uikit/layout/solver/Row.h"

#include <algorithm>
#include <cmath>

namespace platform::solver {

const Cell* Row::find(Symbol symbol) const {
  const std::uint32_t position = positionOf(symbol);
  return position != CellIndex::absent ? &cells_[position] : nullptr;
}

std::vector<std::uint32_t>& Row::notePositions() const {
  // The table only grows. Entries stay absent between uses because forgetPositions resets every
  // entry this call set.
  thread_local std::vector<std::uint32_t> positions;
  for (std::size_t position = 0; position < cells_.size(); ++position) {
    const std::uint32_t id = cells_[position].symbol.id();
    if (id >= positions.size()) {
      positions.resize(id + 1, CellIndex::absent);
    }
    positions[id] = static_cast<std::uint32_t>(position);
  }
  return positions;
}

void Row::forgetPositions(std::vector<std::uint32_t>& positions) const {
  for (const Cell& cell : cells_) {
    // Cells appended during a merge may have ids past the table's end; those entries were never
    // set.
    if (cell.symbol.id() < positions.size()) {
      positions[cell.symbol.id()] = CellIndex::absent;
    }
  }
}

double Row::largestCoefficient() const {
  double largest = 0.0;
  for (const Cell& cell : cells_) {
    largest = std::max(largest, std::fabs(cell.coefficient));
  }
  return largest;
}

void Row::remove(Symbol symbol) {
  const std::uint32_t position = positionOf(symbol);
  if (position != CellIndex::absent) {
    eraseAt(position);
  }
}

void Row::reverseSign() { scale(-1.0); }

// Example: for 0 = 4 + 2x + 6y, take returns 2 and the row is scaled by -0.5, giving x = -2 - 3y.
void Row::solveFor(Symbol symbol) { scale(-1.0 / take(positionOf(symbol))); }

std::uint32_t Row::positionOf(Symbol symbol) const {
  // An index cleared by a long merge is rebuilt here on the next search.
  if (index_.isEmpty() && cells_.size() > indexedFrom) {
    index_.reset(cells_.size());
    for (std::size_t position = 0; position < cells_.size(); ++position) {
      index_.add(cells_[position].symbol, static_cast<std::uint32_t>(position));
    }
  }
  return index_.isEmpty() ? scanFor(symbol) : index_.find(symbol);
}

std::uint32_t Row::scanFor(Symbol symbol) const {
  for (std::size_t position = 0; position < cells_.size(); ++position) {
    if (cells_[position].symbol == symbol) {
      return static_cast<std::uint32_t>(position);
    }
  }
  return CellIndex::absent;
}

void Row::append(const Cell& cell) {
  cells_.push_back(cell);
  if (!index_.isEmpty()) {
    index_.add(cell.symbol, static_cast<std::uint32_t>(cells_.size() - 1));
  }
}

void Row::eraseAt(std::uint32_t position) {
  if (!index_.isEmpty()) {
    index_.erase(cells_[position].symbol);
  }
  // Moving the last cell into the gap keeps erasing O(1) but reorders cells, so the moved cell's
  // index entry must follow.
  if (position + 1 != cells_.size()) {
    cells_[position] = cells_.back();
    if (!index_.isEmpty()) {
      index_.move(cells_[position].symbol, position);
    }
  }
  cells_.pop_back();
}

double Row::take(std::uint32_t position) {
  const double coefficient = cells_[position].coefficient;
  eraseAt(position);
  return coefficient;
}

void Row::scale(double factor) {
  constant_ *= factor;
  for (Cell& cell : cells_) {
    cell.coefficient *= factor;
  }
}

}  // namespace platform::solver
