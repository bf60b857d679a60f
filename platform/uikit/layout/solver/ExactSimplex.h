#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/ExactRow.h"
#include "platform/uikit/layout/solver/Rational.h"
#include "platform/uikit/layout/solver/Symbol.h"

namespace platform::solver {

// A constraint system solved in exact fractions the way Solver solves it in
// doubles: each constraint's equation goes in with a subject of its own, or
// through a first phase that minimises an artificial variable, and then the
// objective is minimised level by level. Nothing is rounded, so no tolerance
// decides anything: an equation refused contradicts the ones held, and the
// tableau at the end is the optimum's own. Solver builds one when rounding
// has spoilt its double tableau and reads the result back into doubles.
//
// Fractions grow with the system, so this costs far more than the double
// tableau; pivots are bounded. Not thread-safe; a plain value.
class ExactSimplex {
public:
  // `0 = row` for one constraint, over the symbols of its variables and its
  // own marker (and second error), which no other equation holds.
  struct Equation {
    std::uint64_t constraint;  // whose it is, for contradictions
    ExactRow row;
    Symbol marker;
    Rational markerCoefficient;  // the second error has the opposite one
    Symbol other;
    bool required;
    double level;  // optional ones: the level and weight of their errors
    Rational weight;
  };
  struct Level {
    double level;
    ExactRow row;
  };

  // Puts the equation in and keeps the solution feasible; `makeArtificial`
  // gives a fresh slack symbol when a first phase needs one. False when the
  // equations held rule it out (see contradiction).
  bool add(Equation equation, const std::function<Symbol()>& makeArtificial);
  // The constraints the last refused equation contradicts, with their
  // weights in a sum of them that no values can meet.
  const std::vector<std::pair<std::uint64_t, Rational>>& contradiction() const { return contradiction_; }

  // Minimises the objective, strongest level first; false only when it did
  // not settle within its bound of pivots.
  bool optimize();

  // Calls `visit(basic, row)` for every row of the tableau.
  template <typename Visit>
  void forEachRow(Visit&& visit) const {
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
      if (basics_[slot].isValid()) {
        visit(basics_[slot], rows_[slot]);
      }
    }
  }
  // The objective's rows, strongest level first.
  const std::vector<Level>& objective() const { return objective_; }

private:
  using Slot = std::uint32_t;
  struct Owner {
    std::uint64_t constraint = 0;
    Rational coefficient;
  };

  // Makes room for a symbol's id in the tables kept per symbol.
  void reach(Symbol symbol);
  void own(Symbol symbol, std::uint64_t constraint, const Rational& coefficient);
  ExactRow& levelRow(double level);
  bool isBasic(Symbol symbol) const;
  void addRow(Symbol basic, ExactRow row);
  ExactRow takeRow(Symbol basic);
  // The row over the non-basic symbols: each basic one replaced by its row.
  ExactRow substituted(const ExactRow& row) const;
  void noteHeld(Symbol symbol, Slot slot);
  // The slots of the rows holding the symbol now.
  std::vector<Slot> rowsHolding(Symbol symbol);
  // Replaces the symbol by `replacement` in every row but `skipped` and in
  // the objectives.
  void substitute(Symbol symbol, const ExactRow& replacement, Slot skipped);
  void pivot(Slot slot, Symbol entering);
  void erase(Symbol symbol);
  bool minimize(std::vector<Level>& levels);
  Symbol entering(const std::vector<Level>& levels, bool lowest);
  Slot leavingSlot(Symbol entering);
  // Reads the weights off the row of `basic` (none: a row read `0 = row`).
  void noteContradiction(Symbol basic, const ExactRow& row);
  bool addWithArtificialVariable(ExactRow row, std::uint64_t constraint, const Rational& orientation,
                                 Symbol artificial);

  static constexpr Slot noSlot = UINT32_MAX;

  std::vector<ExactRow> rows_;
  std::vector<Symbol> basics_;  // per slot; invalid for a free slot
  std::vector<Slot> freeSlots_;
  // Per symbol id: its row, and the slots of rows that may hold it (rows
  // that dropped it since are skipped when read).
  std::vector<Slot> slots_;
  std::vector<std::vector<Slot>> columns_;
  std::vector<Owner> owners_;
  std::vector<Level> objective_;
  std::vector<Level>* firstPhase_ = nullptr;  // while one runs
  std::vector<char> seen_;                    // scratch, per symbol id
  std::vector<std::pair<std::uint64_t, Rational>> contradiction_;
  bool settled_ = true;  // false once a first phase ran out of pivots
};

}  // namespace platform::solver
