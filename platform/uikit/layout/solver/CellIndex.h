#pragma once

#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// Where a long row keeps each symbol's cell: an open-addressing table from
// symbol to the cell's position, so finding, adding or dropping one cell
// costs the same however long the row is. Linear probing; a dropped entry
// pulls later ones of its run back, so the table never fills with
// tombstones. A plain value owned by its row.
class CellIndex {
public:
  static constexpr std::uint32_t absent = UINT32_MAX;

  bool isEmpty() const { return slots_.empty(); }
  void clear() { slots_.clear(); }
  // Sizes the table for `count` entries and empties it.
  void reset(std::size_t count);

  std::uint32_t find(Symbol symbol) const;
  // The symbol must not be in the table.
  void add(Symbol symbol, std::uint32_t position);
  // The symbol must be in the table.
  void erase(Symbol symbol);
  void move(Symbol symbol, std::uint32_t position);

private:
  struct Slot {
    Symbol symbol;  // invalid: empty
    std::uint32_t position = 0;
  };

  std::size_t home(Symbol symbol) const;
  std::size_t slotOf(Symbol symbol) const;

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t count_ = 0;
};

}  // namespace platform::solver
