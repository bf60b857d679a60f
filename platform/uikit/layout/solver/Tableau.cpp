/*
 * Keeps the slot and column bookkeeping of the tableau. Rows live in slots reused through a free
 * list, and each symbol's column is a vector of slots whose freed positions are chained as holes.
 * Adding a row has each cell record the column entry addEntry hands it; taking a row or dropping a
 * cell gives that entry back through freeEntry. takeColumn and recycle pass one spare buffer back
 * and forth, so emptying a column need not allocate.
 */
#include "platform/uikit/layout/solver/Tableau.h"

namespace platform::solver {

// Ids index slots_ and columns_ without checks, so a symbol must be registered before any row
// holds it.
void Tableau::registerSymbol(Symbol symbol) {
  if (symbol.id() >= slots_.size()) {
    slots_.resize(symbol.id() + 1, noSlot);
    columns_.resize(symbol.id() + 1);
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
  rows_[slot].assignColumnEntries([this, slot](Symbol symbol) { return addEntry(symbol, slot); });
  slots_[basic.id()] = slot;
}

Row Tableau::takeRow(Symbol basic) {
  const Slot slot = slotOf(basic);
  Row row = std::move(rows_[slot]);
  rows_[slot] = Row();
  for (const Cell& cell : row.cells()) {
    freeEntry(cell.symbol, cell.columnEntry);
  }
  slots_[basic.id()] = noSlot;
  basics_[slot] = Symbol();
  freeSlots_.push_back(slot);
  return row;
}

void Tableau::eraseSymbol(Symbol symbol) {
  // The column is taken whole, so the plain remove below frees no entries one by one; holes are
  // skipped.
  std::vector<std::uint32_t> entries = takeColumn(symbol);
  for (std::uint32_t slot : entries) {
    if ((slot & holeBit) == 0) {
      rows_[slot].remove(symbol);
    }
  }
  recycle(std::move(entries));
}

void Tableau::dropCell(Slot slot, Symbol symbol) {
  Row& row = rows_[slot];
  if (const Cell* cell = row.find(symbol)) {
    freeEntry(symbol, cell->columnEntry);
    row.remove(symbol);
  }
}

std::vector<std::uint32_t> Tableau::takeColumn(Symbol symbol) {
  Column& column = columns_[symbol.id()];
  std::vector<std::uint32_t> entries;
  entries.swap(column.entries);
  column.entries.swap(spareColumn_);
  column.firstHole = noHole;
  return entries;
}

void Tableau::recycle(std::vector<std::uint32_t> entries) {
  entries.clear();
  spareColumn_.swap(entries);
}

std::uint32_t Tableau::addEntry(Symbol symbol, Slot slot) {
  Column& column = columns_[symbol.id()];
  if (column.firstHole == noHole) {
    if (column.entries.empty()) {
      // Most symbols sit in a few rows: one allocation instead of three.
      column.entries.reserve(4);
    }
    column.entries.push_back(slot);
    return static_cast<std::uint32_t>(column.entries.size() - 1);
  }
  const std::uint32_t entry = column.firstHole;
  const std::uint32_t next = column.entries[entry] & ~holeBit;
  // A hole stores holeBit | next, so the end marker noHole comes back as 0x7FFFFFFF. For example,
  // freeing entry 2 on an empty list stores 0xFFFFFFFF, and reusing that entry restores firstHole
  // to noHole.
  column.firstHole = next == (noHole & ~holeBit) ? noHole : next;
  column.entries[entry] = slot;
  return entry;
}

void Tableau::freeEntry(Symbol symbol, std::uint32_t entry) {
  Column& column = columns_[symbol.id()];
  column.entries[entry] = holeBit | column.firstHole;
  column.firstHole = entry;
}

}  // namespace platform::solver
