#include "platform/uikit/layout/solver/Tableau.h"

#include <algorithm>

namespace platform::solver {

void Tableau::registerSymbol(Symbol symbol) {
  if (symbol.id >= slots_.size()) {
    slots_.resize(symbol.id + 1, noSlot);
    columns_.resize(symbol.id + 1);
  }
}

const Row* Tableau::rowFor(Symbol symbol) const {
  const Slot slot = slotOf(symbol);
  return slot == noSlot ? nullptr : &rows_[slot];
}

void Tableau::addRow(Symbol basic, Row row) {
  Slot slot;
  if (freeSlots_.empty()) {
    slot = static_cast<Slot>(rows_.size());
    rows_.push_back(std::move(row));
    basics_.push_back(basic);
  } else {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    rows_[slot] = std::move(row);
    basics_[slot] = basic;
  }
  for (const Cell& cell : rows_[slot].cells()) {
    columns_[cell.symbol.id].push_back(slot);
  }
  slots_[basic.id] = slot;
}

Row Tableau::takeRow(Symbol basic) {
  const Slot slot = slotOf(basic);
  Row row = std::move(rows_[slot]);
  rows_[slot] = Row();
  for (const Cell& cell : row.cells()) {
    dropFromColumn(cell.symbol, slot);
  }
  slots_[basic.id] = noSlot;
  basics_[slot] = Symbol{};
  freeSlots_.push_back(slot);
  return row;
}

void Tableau::eraseSymbol(Symbol symbol) {
  for (Slot slot : columns_[symbol.id]) {
    rows_[slot].remove(symbol);
  }
  columns_[symbol.id].clear();
}

void Tableau::dropFromColumn(Symbol symbol, Slot slot) {
  std::vector<Slot>& column = columns_[symbol.id];
  // Recently added entries sit at the back, so search from there.
  auto position = std::find(column.rbegin(), column.rend(), slot);
  if (position == column.rend()) {
    return;
  }
  *position = column.back();
  column.pop_back();
}

}  // namespace platform::solver
