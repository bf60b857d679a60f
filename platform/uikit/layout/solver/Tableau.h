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
// Not thread-safe; owned by one solver.
class Tableau {
public:
  using Slot = std::uint32_t;

  // Makes room for a symbol the solver has just created.
  void registerSymbol(Symbol symbol);

  bool isBasic(Symbol symbol) const { return slotOf(symbol) != noSlot; }
  // The row whose basic symbol this is, or nullptr for a non-basic symbol.
  const Row* rowFor(Symbol symbol) const;
  // Slots of the rows holding the symbol as a cell, in no particular order.
  const std::vector<Slot>& column(Symbol symbol) const { return columns_[symbol.id]; }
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

private:
  static constexpr Slot noSlot = UINT32_MAX;

  // Keeps the column index in step with the cell changes of one row.
  struct ColumnKeeper {
    Tableau& tableau;
    Slot slot;
    Symbol ignored;
    void added(Symbol symbol) { tableau.columns_[symbol.id].push_back(slot); }
    void dropped(Symbol symbol) {
      if (!(symbol == ignored)) {
        tableau.dropFromColumn(symbol, slot);
      }
    }
  };

  Slot slotOf(Symbol symbol) const { return slots_[symbol.id]; }
  void dropFromColumn(Symbol symbol, Slot slot);
  template <typename Changed>
  void substituteInColumn(std::vector<Slot> column, Slot skipped, Symbol symbol, const Row& replacement,
                          Changed& changed);

  // Per symbol id.
  std::vector<Slot> slots_;
  std::vector<std::vector<Slot>> columns_;
  // Per slot.
  std::vector<Row> rows_;
  std::vector<Symbol> basics_;
  std::vector<Slot> freeSlots_;
};

template <typename Changed>
void Tableau::substituteInColumn(std::vector<Slot> column, Slot skipped, Symbol symbol, const Row& replacement,
                                 Changed& changed) {
  for (Slot slot : column) {
    if (slot == skipped) {
      continue;
    }
    rows_[slot].substitute(symbol, replacement, ColumnKeeper{*this, slot, symbol});
    changed(basics_[slot], rows_[slot]);
  }
}

template <typename Changed>
void Tableau::substitute(Symbol symbol, const Row& replacement, Changed&& changed) {
  std::vector<Slot> column = std::move(columns_[symbol.id]);
  columns_[symbol.id].clear();
  substituteInColumn(std::move(column), noSlot, symbol, replacement, changed);
}

template <typename Changed>
const Row& Tableau::pivot(Symbol leaving, Symbol entering, Changed&& changed) {
  const Slot slot = slotOf(leaving);
  Row& row = rows_[slot];
  row.solveFor(leaving, entering);
  columns_[leaving.id].push_back(slot);
  slots_[leaving.id] = noSlot;
  slots_[entering.id] = slot;
  basics_[slot] = entering;
  std::vector<Slot> column = std::move(columns_[entering.id]);
  columns_[entering.id].clear();
  substituteInColumn(std::move(column), slot, entering, row, changed);
  return row;
}

}  // namespace platform::solver
