#include "platform/uikit/layout/solver/ExactSimplex.h"

#include <algorithm>
#include <unordered_set>

namespace platform::solver {

namespace {

// After this many pivots in a row that move nothing, the lowest entering
// symbol is taken (Bland's rule) until one moves, so the simplex cannot cycle.
constexpr std::size_t cyclingGuard = 32;

}  // namespace

void ExactSimplex::reach(Symbol symbol) {
  if (symbol.id() >= slots_.size()) {
    slots_.resize(symbol.id() + 1, noSlot);
    columns_.resize(symbol.id() + 1);
    owners_.resize(symbol.id() + 1);
    seen_.resize(symbol.id() + 1, 0);
  }
}

void ExactSimplex::own(Symbol symbol, std::uint64_t constraint, const Rational& coefficient) {
  reach(symbol);
  owners_[symbol.id()] = Owner{constraint, coefficient};
}

ExactRow& ExactSimplex::levelRow(double level) {
  auto position =
      std::find_if(objective_.begin(), objective_.end(), [level](const Level& each) { return each.level <= level; });
  if (position == objective_.end() || position->level != level) {
    position = objective_.insert(position, Level{level, ExactRow()});
  }
  return position->row;
}

bool ExactSimplex::isBasic(Symbol symbol) const { return symbol.id() < slots_.size() && slots_[symbol.id()] != noSlot; }

void ExactSimplex::addRow(Symbol basic, ExactRow row) {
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
  reach(basic);
  slots_[basic.id()] = slot;
  for (const ExactCell& cell : rows_[slot].cells()) {
    noteHeld(cell.symbol, slot);
  }
}

ExactRow ExactSimplex::takeRow(Symbol basic) {
  const Slot slot = slots_[basic.id()];
  ExactRow row = std::move(rows_[slot]);
  rows_[slot] = ExactRow();
  basics_[slot] = Symbol();
  slots_[basic.id()] = noSlot;
  freeSlots_.push_back(slot);
  return row;
}

void ExactSimplex::noteHeld(Symbol symbol, Slot slot) {
  reach(symbol);
  columns_[symbol.id()].push_back(slot);
}

std::vector<ExactSimplex::Slot> ExactSimplex::rowsHolding(Symbol symbol) {
  if (symbol.id() >= columns_.size()) {
    return {};
  }
  std::vector<Slot>& column = columns_[symbol.id()];
  std::sort(column.begin(), column.end());
  column.erase(std::unique(column.begin(), column.end()), column.end());
  std::erase_if(column, [&](Slot slot) { return !basics_[slot].isValid() || rows_[slot].find(symbol) == nullptr; });
  return column;
}

void ExactSimplex::substitute(Symbol symbol, const ExactRow& replacement, Slot skipped) {
  for (Slot slot : rowsHolding(symbol)) {
    if (slot == skipped) {
      continue;
    }
    const Rational coefficient = rows_[slot].take(symbol);
    rows_[slot].add(replacement, coefficient, [this, slot](Symbol added) { noteHeld(added, slot); });
  }
  if (symbol.id() < columns_.size()) {
    columns_[symbol.id()].clear();
  }
  auto substituteIn = [&](std::vector<Level>& levels) {
    for (Level& level : levels) {
      const Rational coefficient = level.row.take(symbol);
      if (coefficient != 0) {
        level.row.add(replacement, coefficient, [](Symbol) {});
      }
    }
  };
  substituteIn(objective_);
  if (firstPhase_ != nullptr) {
    substituteIn(*firstPhase_);
  }
}

void ExactSimplex::pivot(Slot slot, Symbol entering) {
  const Symbol leaving = basics_[slot];
  rows_[slot].solveFor(leaving, entering);
  noteHeld(leaving, slot);
  reach(entering);
  slots_[leaving.id()] = noSlot;
  slots_[entering.id()] = slot;
  basics_[slot] = entering;
  substitute(entering, rows_[slot], slot);
}

void ExactSimplex::erase(Symbol symbol) {
  for (Slot slot : rowsHolding(symbol)) {
    rows_[slot].take(symbol);
  }
  if (symbol.id() < columns_.size()) {
    columns_[symbol.id()].clear();
  }
  for (Level& level : objective_) {
    level.row.take(symbol);
  }
}

// A slack or error symbol whose coefficient on the strongest level holding
// it is negative: the one on the strongest level with the steepest
// coefficient (few pivots), or with `lowest` the lowest such symbol.
Symbol ExactSimplex::entering(const std::vector<Level>& levels, bool lowest) {
  Symbol best;
  std::size_t bestLevel = 0;
  const Rational* bestCoefficient = nullptr;
  std::vector<Symbol> looked;
  for (std::size_t index = 0; index < levels.size(); ++index) {
    for (const ExactCell& cell : levels[index].row.cells()) {
      char& seen = seen_[cell.symbol.id()];
      if (seen != 0) {
        continue;  // decided on a stronger level
      }
      seen = 1;
      looked.push_back(cell.symbol);
      if (!cell.symbol.isPivotable() || cell.coefficient >= 0) {
        continue;
      }
      const bool better =
          !best.isValid() ||
          (lowest ? cell.symbol < best
                  : index == bestLevel && (cell.coefficient < *bestCoefficient ||
                                           (cell.coefficient == *bestCoefficient && cell.symbol < best)));
      if (better) {
        best = cell.symbol;
        bestLevel = index;
        bestCoefficient = &cell.coefficient;
      }
    }
  }
  for (Symbol symbol : looked) {
    seen_[symbol.id()] = 0;
  }
  return best;
}

// The ratio test: the restricted row that reaches its bound first as
// `entering` grows (a dummy's at once), ties to the lowest basic symbol.
ExactSimplex::Slot ExactSimplex::leavingSlot(Symbol entering) {
  Slot best = noSlot;
  Rational bestRatio;
  for (Slot slot : rowsHolding(entering)) {
    const Symbol basic = basics_[slot];
    if (!basic.isRestricted()) {
      continue;
    }
    const Rational& coefficient = *rows_[slot].find(entering);
    Rational ratio;
    if (!basic.isDummy()) {
      if (coefficient > 0) {
        continue;
      }
      ratio = rows_[slot].constant() / -coefficient;
    }
    if (best == noSlot || ratio < bestRatio || (ratio == bestRatio && basic < basics_[best])) {
      best = slot;
      bestRatio = std::move(ratio);
    }
  }
  return best;
}

bool ExactSimplex::minimize(std::vector<Level>& levels) {
  // Far more pivots than any run needs: a bound on a fault, not on the work.
  const std::size_t limit = 64 * (rows_.size() + slots_.size() + 64);
  std::size_t degenerate = 0;  // pivots in a row that moved nothing
  for (std::size_t iteration = 0; iteration < limit; ++iteration) {
    const Symbol symbol = entering(levels, degenerate >= cyclingGuard);
    if (!symbol.isValid()) {
      return true;
    }
    const Slot slot = leavingSlot(symbol);
    if (slot == noSlot) {
      return false;  // a sum of errors cannot fall without bound
    }
    degenerate = rows_[slot].constant() == 0 ? degenerate + 1 : 0;
    pivot(slot, symbol);
  }
  return false;
}

void ExactSimplex::noteContradiction(Symbol basic, const ExactRow& row) {
  contradiction_.clear();
  std::unordered_set<std::uint64_t> weighed;
  auto weigh = [&](Symbol symbol, const Rational& coefficient) {
    const Owner& owner = owners_[symbol.id()];
    if (owner.constraint != 0 && weighed.insert(owner.constraint).second) {
      contradiction_.emplace_back(owner.constraint, coefficient / owner.coefficient);
    }
  };
  if (basic.isValid()) {
    weigh(basic, Rational(-1));  // the row reads 0 = -basic + row
  }
  for (const ExactCell& cell : row.cells()) {
    weigh(cell.symbol, cell.coefficient);
  }
}

bool ExactSimplex::add(Equation equation, const std::function<Symbol()>& makeArtificial) {
  contradiction_.clear();
  own(equation.marker, equation.constraint, equation.markerCoefficient);
  if (equation.other.isValid()) {
    own(equation.other, equation.constraint, -equation.markerCoefficient);
  }
  if (!equation.required) {
    for (Symbol symbol : {equation.marker, equation.other}) {
      if (symbol.kind() == SymbolKind::error) {
        levelRow(equation.level).add(symbol, equation.weight);
      }
    }
  }
  ExactRow row = substituted(equation.row);
  // An external symbol first (free to take any value), else a slack or error
  // of the constraint's own that stays non-negative, else a dummy when they
  // are all the row holds, else an artificial variable.
  Symbol subject;
  for (const ExactCell& cell : row.cells()) {
    if (cell.symbol.isExternal()) {
      subject = cell.symbol;
      break;
    }
  }
  Rational orientation(1);
  if (!subject.isValid()) {
    if (row.constant() < 0) {
      row.negate();
      orientation = -1;
    }
    for (Symbol candidate : {equation.marker, equation.other}) {
      const Rational* coefficient = candidate.isPivotable() ? row.find(candidate) : nullptr;
      if (coefficient != nullptr && *coefficient < 0) {
        subject = candidate;
        break;
      }
    }
  }
  if (!subject.isValid() && std::all_of(row.cells().begin(), row.cells().end(),
                                        [](const ExactCell& cell) { return cell.symbol.isDummy(); })) {
    if (row.constant() != 0) {
      noteContradiction(Symbol(), row);
      return false;
    }
    subject = equation.marker;
  }
  if (!subject.isValid()) {
    return addWithArtificialVariable(std::move(row), equation.constraint, orientation, makeArtificial());
  }
  row.solveFor(subject);
  substitute(subject, row, noSlot);
  addRow(subject, std::move(row));
  return true;
}

// The first phase: the artificial variable takes the row and is minimised;
// the equation can hold only if it reaches zero, and then leaves the basis.
bool ExactSimplex::addWithArtificialVariable(ExactRow row, std::uint64_t constraint, const Rational& orientation,
                                             Symbol artificial) {
  own(artificial, constraint, -orientation);
  std::vector<Level> firstPhase{Level{0.0, row}};
  addRow(artificial, std::move(row));
  firstPhase_ = &firstPhase;
  settled_ = minimize(firstPhase);
  firstPhase_ = nullptr;
  if (!settled_) {
    return false;
  }
  if (firstPhase.front().row.constant() != 0) {
    // Still above zero, so basic: its row weighs the others into a contradiction.
    noteContradiction(artificial, rows_[slots_[artificial.id()]]);
    takeRow(artificial);
    return false;
  }
  if (isBasic(artificial)) {
    ExactRow artificialRow = takeRow(artificial);
    Symbol entering;
    for (const ExactCell& cell : artificialRow.cells()) {
      if (!entering.isValid() || (cell.symbol.isPivotable() && !entering.isPivotable())) {
        entering = cell.symbol;
      }
    }
    if (entering.isValid()) {
      artificialRow.solveFor(artificial, entering);
      artificialRow.take(artificial);
      substitute(entering, artificialRow, noSlot);
      addRow(entering, std::move(artificialRow));
    }
  }
  erase(artificial);
  return true;
}

// Rows of external symbols take no part in choosing pivots (an external may
// take any value, and no objective holds one): they are set aside while the
// simplex runs and then brought up to date once each, instead of at every
// pivot that touches them.
bool ExactSimplex::optimize() {
  if (!settled_) {
    return false;
  }
  std::vector<std::pair<Symbol, ExactRow>> aside;
  for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
    const Symbol basic = basics_[slot];
    if (basic.isExternal()) {
      aside.emplace_back(basic, takeRow(basic));
    }
  }
  const bool optimal = minimize(objective_);
  for (auto& [basic, row] : aside) {
    addRow(basic, substituted(row));
  }
  return optimal;
}

ExactRow ExactSimplex::substituted(const ExactRow& row) const {
  ExactRow result(row.constant());
  for (const ExactCell& cell : row.cells()) {
    if (isBasic(cell.symbol)) {
      result.add(rows_[slots_[cell.symbol.id()]], cell.coefficient, [](Symbol) {});
    } else {
      result.add(cell.symbol, cell.coefficient);
    }
  }
  return result;
}

}  // namespace platform::solver
