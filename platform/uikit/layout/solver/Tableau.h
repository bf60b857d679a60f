#pragma once

#include <cstdint>
#include <vector>

#include "platform/uikit/layout/solver/Row.h"
#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// The rows of the simplex tableau, one per basic symbol, with a column index
// from each symbol to the rows that hold it: substitution and the ratio tests
// visit only those rows instead of scanning the whole tableau. Rows live in
// stable slots, so a pivot changes a row's basic symbol without moving it.
//
// Each cell remembers its entry in its symbol's column, so a cell leaving a
// row frees that entry at once; freed entries form a list through the
// column and are reused by the next cell of the same symbol. Not
// thread-safe; owned by one solver.
class Tableau {
public:
  using Slot = std::uint32_t;

  // Makes room for a symbol the solver has just created.
  void registerSymbol(Symbol symbol);

  bool isBasic(Symbol symbol) const { return slotOf(symbol) != noSlot; }
  Slot slotOf(Symbol symbol) const { return slots_[symbol.id()]; }
  // The row whose basic symbol this is, or nullptr for a non-basic symbol.
  const Row* rowFor(Symbol symbol) const;
  // Calls `visit(slot)` for every row holding the symbol as a cell.
  template <typename Visit>
  void forEachRowHolding(Symbol symbol, Visit&& visit) const;
  Symbol basicAt(Slot slot) const { return basics_[slot]; }
  const Row& rowAt(Slot slot) const { return rows_[slot]; }

  // Adds a row for a symbol that is not basic and held by no row.
  void addRow(Symbol basic, Row row);
  // Removes the row of a basic symbol and hands it back.
  Row takeRow(Symbol basic);
  // Add to the constant of a row; return the new constant.
  double addToConstant(Symbol basic, double delta) { return rows_[slotOf(basic)].addToConstant(delta); }
  double addToConstantAt(Slot slot, double delta) { return rows_[slot].addToConstant(delta); }

  // Replaces `symbol` by `replacement` in every row that holds it, then
  // calls `changed(basic, row)` for each of those rows.
  template <typename Changed>
  void substitute(Symbol symbol, const Row& replacement, Changed&& changed);
  // Makes `entering` basic in place of `leaving`: solves the row of
  // `leaving` for `entering` and substitutes it everywhere else. Returns
  // the row of `entering`.
  template <typename Changed>
  const Row& pivot(Symbol leaving, Symbol entering, Changed&& changed);
  // Sets a non-basic symbol to zero for good: drops it from every row.
  void eraseSymbol(Symbol symbol);
  // Drops one cell that is rounding noise.
  void dropCell(Slot slot, Symbol symbol);

private:
  static constexpr Slot noSlot = UINT32_MAX;

  // The rows holding one symbol. An entry is a slot, or a hole (marked by
  // the top bit) that holds the index of the next hole.
  static constexpr std::uint32_t holeBit = 0x80000000u;
  static constexpr std::uint32_t noHole = UINT32_MAX;
  struct Column {
    std::vector<std::uint32_t> entries;
    std::uint32_t firstHole = noHole;
  };

  // Keeps the column index in step with the cell changes of one row.
  struct ColumnKeeper {
    Tableau& tableau;
    Slot slot;
    Symbol cleared;  // a symbol whose whole column is being taken
    std::uint32_t added(Symbol symbol) { return tableau.addEntry(symbol, slot); }
    void dropped(Symbol symbol, std::uint32_t entry) {
      if (symbol != cleared) {
        tableau.freeEntry(symbol, entry);
      }
    }
  };

  std::uint32_t addEntry(Symbol symbol, Slot slot);
  void freeEntry(Symbol symbol, std::uint32_t entry);
  // Empties a column and hands its entries to the caller, who gives the
  // buffer back through `recycle`.
  std::vector<std::uint32_t> takeColumn(Symbol symbol);
  void recycle(std::vector<std::uint32_t> entries);
  template <typename Changed>
  void substituteInRows(Symbol symbol, Slot skipped, const Row& replacement, Changed& changed);

  // Per symbol id.
  std::vector<Slot> slots_;
  std::vector<Column> columns_;
  // Per slot.
  std::vector<Row> rows_;
  std::vector<Symbol> basics_;
  std::vector<Slot> freeSlots_;
  std::vector<std::uint32_t> spareColumn_;
};

template <typename Visit>
void Tableau::forEachRowHolding(Symbol symbol, Visit&& visit) const {
  for (std::uint32_t entry : columns_[symbol.id()].entries) {
    if ((entry & holeBit) == 0) {
      visit(entry);
    }
  }
}

template <typename Changed>
void Tableau::substituteInRows(Symbol symbol, Slot skipped, const Row& replacement, Changed& changed) {
  std::vector<std::uint32_t> entries = takeColumn(symbol);
  for (std::uint32_t slot : entries) {
    if ((slot & holeBit) != 0 || slot == skipped) {
      continue;
    }
    rows_[slot].substitute(symbol, replacement, ColumnKeeper{*this, slot, symbol});
    changed(basics_[slot], rows_[slot]);
  }
  recycle(std::move(entries));
}

template <typename Changed>
void Tableau::substitute(Symbol symbol, const Row& replacement, Changed&& changed) {
  substituteInRows(symbol, noSlot, replacement, changed);
}

template <typename Changed>
const Row& Tableau::pivot(Symbol leaving, Symbol entering, Changed&& changed) {
  const Slot slot = slotOf(leaving);
  Row& row = rows_[slot];
  row.solveFor(leaving, entering, ColumnKeeper{*this, slot, entering});
  slots_[leaving.id()] = noSlot;
  slots_[entering.id()] = slot;
  basics_[slot] = entering;
  // The pivot row no longer holds `entering`: skip its stale entry.
  substituteInRows(entering, slot, row, changed);
  return row;
}

}  // namespace platform::solver
