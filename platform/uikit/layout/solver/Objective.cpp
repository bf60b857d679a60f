/*
 * Keeps one row per strength level, sorted largest level first and counted by users, and tracks
 * which pivotable symbols may enter the basis. Every row edit reports the symbols it touched to a
 * lowest-first queue and, when improving, to a steepest-first heap; both keep stale entries that
 * are rechecked against the rows only when read. rows_ points into levels_ and is rebuilt after
 * each insert or erase, since either may move the rows.
 */
#include "platform/uikit/layout/solver/Objective.h"

#include <algorithm>
#include <cmath>

namespace platform::solver {

std::vector<Objective::Level>::iterator Objective::find(double level) {
  // Binary search over descending levels for the first not above `level`: with levels {10, 5, 1},
  // 5 finds the middle one and 3 finds 1.
  return std::lower_bound(levels_.begin(), levels_.end(), level,
                          [](const Level& existing, double wanted) { return existing.level > wanted; });
}

void Objective::acquire(double level) {
  auto position = find(level);
  if (position == levels_.end() || position->level != level) {
    position = levels_.insert(position, Level{level, Row(), 0});
    refreshRows();
  }
  ++position->users;
}

void Objective::release(double level) {
  auto position = find(level);
  if (--position->users == 0) {
    // The row is moved out before erasing so its symbols can still be reported as touched.
    const Row row = std::move(position->row);
    levels_.erase(position);
    refreshRows();
    touchedAll(row);  // they improve, if at all, on a weaker level now
  }
}

std::vector<std::pair<double, double>> Objective::valuesAbove(double level) const {
  std::vector<std::pair<double, double>> values;
  for (const Level& each : levels_) {
    if (each.level > level) {
      values.emplace_back(each.level, std::abs(each.row.constant()));
    }
  }
  return values;
}

void Objective::add(double level, Symbol symbol, double coefficient) {
  find(level)->row.insert(symbol, coefficient);
  touched(symbol);
}

void Objective::add(double level, const Row& row, double factor) {
  find(level)->row.insert(row, factor);
  touchedAll(row);
}

void Objective::substitute(Symbol symbol, const Row& replacement) {
  bool changed = false;
  for (Level& level : levels_) {
    // Calling substitute before `|| changed` keeps every level substituted even after one reports
    // a change.
    changed = level.row.substitute(symbol, replacement) || changed;
  }
  if (changed) {
    touched(symbol);
    touchedAll(replacement);
  }
}

void Objective::remove(Symbol symbol) {
  for (Level& level : levels_) {
    level.row.remove(symbol);
  }
  touched(symbol);
}

void Objective::shift(Symbol symbol, double shift) {
  for (Level& level : levels_) {
    level.row.addToConstant(level.row.coefficientFor(symbol) * shift);
  }
}

bool Objective::raisingCostsAbove(Symbol symbol, double level) const {
  const Improvement strongest = improvementOf(symbol);
  return strongest.level > level && strongest.coefficient > 0.0;
}

bool Objective::holdsExternalAbove(double level) const {
  for (const Level& each : levels_) {
    if (each.level <= level) {
      break;
    }
    for (const Cell& cell : each.row.cells()) {
      if (cell.symbol.isExternal() && !nearZero(cell.coefficient)) {
        return true;
      }
    }
  }
  return false;
}

Symbol Objective::entering() {
  while (!steepest_.empty()) {
    const Improvement best = steepest_.top();
    const Improvement now = improvementOf(best.symbol);
    // The entry counts only if the symbol's current strongest level and coefficient match those it
    // was pushed with; otherwise it is stale and popped, since a fresher entry was pushed when the
    // symbol was last touched.
    if (now.coefficient < 0.0 && now.level == best.level && now.coefficient == best.coefficient) {
      return best.symbol;
    }
    steepest_.pop();
  }
  return Symbol();
}

Symbol Objective::lowestEntering() {
  while (!candidates_.isEmpty()) {
    const Symbol lowest = candidates_.lowest();
    if (improvementOf(lowest).coefficient < 0.0) {
      return lowest;
    }
    // Looked at again when its reduced costs next change.
    candidates_.takeLowest();
  }
  return Symbol();
}

void Objective::dropImprovement(Symbol symbol) {
  // Removes the cell only on the strongest level holding it, where improvementOf found it; weaker
  // levels keep theirs.
  const double improved = improvementOf(symbol).level;
  for (Level& level : levels_) {
    if (level.level == improved) {
      level.row.remove(symbol);
      break;
    }
  }
  touched(symbol);
}

Objective::Improvement Objective::improvementOf(Symbol symbol) const {
  // A level whose coefficient is rounding left by cancelling leaves the
  // symbol to the weaker levels, as an exact zero would.
  for (const Level& level : levels_) {
    const Cell* cell = level.row.find(symbol);
    if (cell != nullptr && !nearZero(cell->coefficient)) {
      return Improvement{level.level, cell->coefficient, symbol};
    }
  }
  // A symbol on no level, or only near zero, reports level 0 and coefficient 0, which never counts
  // as improving.
  return Improvement{0.0, 0.0, symbol};
}

void Objective::refreshRows() {
  rows_.clear();
  for (const Level& level : levels_) {
    rows_.push_back(&level.row);
  }
}

void Objective::touched(Symbol symbol) {
  // Non-pivotable symbols can never enter, so they are not queued.
  if (!symbol.isPivotable()) {
    return;
  }
  candidates_.add(symbol);
  const Improvement improvement = improvementOf(symbol);
  if (improvement.coefficient < 0.0) {
    steepest_.push(improvement);
  }
}

void Objective::touchedAll(const Row& row) {
  for (const Cell& cell : row.cells()) {
    touched(cell.symbol);
  }
}

}  // namespace platform::solver
