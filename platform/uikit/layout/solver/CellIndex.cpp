/*
 * Keeps the table from symbol to position with linear probing over a slot array whose length is a
 * power of two. home hashes the id; lookups walk forward from there until they meet the symbol or
 * an empty slot. add grows the table first, so it stays at most half full. erase shifts later
 * entries of the run back rather than leaving tombstones.
 */
#include "platform/uikit/layout/solver/CellIndex.h"

#include <bit>

namespace platform::solver {

void CellIndex::reset(std::size_t count) {
  // The size is at least 16 and twice the count, rounded up to a power of two, so `& (size - 1)`
  // can stand in for a modulo. For example, a count of 20 gives 40, rounded up to 64.
  slots_.assign(std::bit_ceil(std::max<std::size_t>(2 * count, 16)), Slot{});
  count_ = 0;
}

std::size_t CellIndex::home(Symbol symbol) const {
  // Fibonacci hashing spreads the consecutive ids of one kind apart.
  const std::uint32_t mixed = symbol.id() * 0x9E3779B1u;
  return (mixed >> 7) & (slots_.size() - 1);
}

std::size_t CellIndex::slotOf(Symbol symbol) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(symbol);
  while (slots_[slot].symbol != symbol) {
    slot = (slot + 1) & mask;
  }
  return slot;
}

std::uint32_t CellIndex::find(Symbol symbol) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = home(symbol);; slot = (slot + 1) & mask) {
    if (slots_[slot].symbol == symbol) {
      return slots_[slot].position;
    }
    if (!slots_[slot].symbol.isValid()) {
      return absent;
    }
  }
}

void CellIndex::add(Symbol symbol, std::uint32_t position) {
  // The table is rebuilt whenever the new entry would make it more than half full. For example, a
  // ninth entry into 16 slots goes into a rebuilt table of 32.
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    reset(count_ + 1);
    for (const Slot& slot : old) {
      if (slot.symbol.isValid()) {
        add(slot.symbol, slot.position);
      }
    }
  }
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = home(symbol);
  while (slots_[slot].symbol.isValid()) {
    slot = (slot + 1) & mask;
  }
  slots_[slot] = Slot{symbol, position};
  ++count_;
}

void CellIndex::erase(Symbol symbol) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slotOf(symbol);
  for (std::size_t next = (hole + 1) & mask; slots_[next].symbol.isValid(); next = (next + 1) & mask) {
    // An entry may fill the hole when its home is not cyclically after the
    // hole (its probe from home passes the hole).
    const std::size_t entryHome = home(slots_[next].symbol);
    // `(next - entryHome) & mask` is the entry's probe distance. For example, with mask 15, hole
    // 3, next 5 and home 2, the distance 3 is at least 2, so the entry moves into slot 3.
    const bool passesHole = ((next - entryHome) & mask) >= ((next - hole) & mask);
    if (passesHole) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = Slot{};
  --count_;
}

void CellIndex::move(Symbol symbol, std::uint32_t position) { slots_[slotOf(symbol)].position = position; }

}  // namespace platform::solver
