#include "platform/uikit/layout/solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/uikit/layout/solver/Contradiction.h"
#include "platform/uikit/layout/solver/ExactSimplex.h"
#include "platform/uikit/layout/solver/Rational.h"

namespace platform::solver {

namespace {

// An external symbol whose coefficient is this share of the largest one in
// its row may still become the row's subject.
constexpr double subjectShare = 0.01;

// A value this far past its bound that no contradiction explains and no
// pivot can take up is rounding: the value is set on its bound.
constexpr double roundingShortfall = 1e-9;

// After this many pivots in a row that move nothing, the primal simplex
// takes the lowest entering symbol until one moves, so it cannot cycle.
constexpr std::size_t cyclingGuard = 32;

// Ratios this close count as ties, which go to the steadier pivot.
constexpr double tieShare = 1e-9;

bool isValid(const Constraint& constraint) {
  const Expression& expression = constraint.expression();
  return std::isfinite(expression.constant()) && constraint.strength().isValid() &&
         std::all_of(expression.terms().begin(), expression.terms().end(),
                     [](const Term& term) { return std::isfinite(term.coefficient); });
}

bool allDummies(const Row& row) {
  return std::all_of(row.cells().begin(), row.cells().end(), [](const Cell& cell) { return cell.symbol.isDummy(); });
}

bool ties(double first, double second) {
  return std::fabs(first - second) <= tieShare * std::max(std::fabs(first), std::fabs(second));
}

// Compares the lexicographic ratio vectors of two symbols (objective
// coefficient over row coefficient, per level): -1, 0 (a tie) or 1.
int compareRatios(const std::vector<const Row*>& objective, Symbol first, double firstCoefficient, Symbol second,
                  double secondCoefficient) {
  for (const Row* level : objective) {
    const double mine = level->coefficientFor(first) / firstCoefficient;
    const double theirs = level->coefficientFor(second) / secondCoefficient;
    if (!ties(mine, theirs)) {
      return mine < theirs ? -1 : 1;
    }
  }
  return 0;
}

}  // namespace

// --- Building rows ---------------------------------------------------------

Symbol Solver::makeSymbol(SymbolKind kind) {
  const Symbol symbol(nextSymbolId_++, kind);
  tableau_.registerSymbol(symbol);
  return symbol;
}

Symbol Solver::symbolFor(Variable variable) {
  auto [symbol, inserted] = variables_.tryEmplace(variable);
  if (inserted) {
    *symbol = makeSymbol(SymbolKind::external);
  }
  return *symbol;
}

void Solver::own(Symbol symbol, std::uint64_t constraint, double coefficient) {
  if (symbol.id() >= owners_.size()) {
    owners_.resize(symbol.id() + 1);
  }
  owners_[symbol.id()] = Owner{constraint, coefficient};
}

void Solver::makeMarkers(std::uint64_t id, ConstraintRecord& record) {
  const Constraint& constraint = record.definition;
  const bool required = constraint.strength().isRequired();
  if (constraint.relation() == Relation::equal) {
    if (required) {
      record.marker = makeSymbol(SymbolKind::dummy);
      record.markerCoefficient = 1.0;
    } else {
      // expression = positive error - negative error.
      record.marker = makeSymbol(SymbolKind::error);
      record.markerCoefficient = -1.0;
      record.other = makeSymbol(SymbolKind::error);
    }
  } else {
    // expression <= 0 becomes expression + slack = 0; >= flips the slack.
    record.marker = makeSymbol(SymbolKind::slack);
    record.markerCoefficient = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
    if (!required) {
      record.other = makeSymbol(SymbolKind::error);
    }
  }
  own(record.marker, id, record.markerCoefficient);
  if (record.other.isValid()) {
    own(record.other, id, -record.markerCoefficient);
  }
}

Solver::NewRow Solver::makeRow(std::uint64_t id, ConstraintRecord& record) {
  const Constraint& constraint = record.definition;
  // The terms, the marker and its partner.
  Row row(record.constant, constraint.expression().terms().size() + 2);
  double magnitude = std::fabs(record.constant);
  for (const Term& term : constraint.expression().terms()) {
    if (nearZero(term.coefficient)) {
      continue;
    }
    const Symbol symbol = symbolFor(term.variable);
    if (const Row* basic = tableau_.rowFor(symbol)) {
      row.insert(*basic, term.coefficient);
      magnitude = std::max(magnitude, std::fabs(term.coefficient * basic->constant()));
    } else {
      row.insert(symbol, term.coefficient);
    }
  }
  makeMarkers(id, record);
  row.insert(record.marker, record.markerCoefficient);
  if (record.other.isValid()) {
    row.insert(record.other, -record.markerCoefficient);
  }
  const Strength& strength = constraint.strength();
  if (!strength.isRequired()) {
    objective_.acquire(strength.level);
    for (Symbol symbol : {record.marker, record.other}) {
      if (symbol.kind() == SymbolKind::error) {
        objective_.add(strength.level, symbol, strength.weight);
      }
    }
  }
  if (row.constant() < 0.0) {
    row.reverseSign();
    return {std::move(row), -1.0, magnitude};
  }
  return {std::move(row), 1.0, magnitude};
}

// An external symbol first (free to take any value): the earliest made of
// those whose coefficient is not small beside the row's largest external
// one, since solving for a small coefficient multiplies the row's rounding
// by its inverse. Otherwise the constraint's own slack or error, when
// solving for it keeps it non-negative.
Symbol Solver::chooseSubject(const Row& row, const ConstraintRecord& record) const {
  double largest = 0.0;
  for (const Cell& cell : row.cells()) {
    if (cell.symbol.isExternal()) {
      largest = std::max(largest, std::fabs(cell.coefficient));
    }
  }
  Symbol external;
  for (const Cell& cell : row.cells()) {
    if (cell.symbol.isExternal() && std::fabs(cell.coefficient) >= subjectShare * largest && cell.symbol < external) {
      external = cell.symbol;
    }
  }
  if (external.isValid()) {
    return external;
  }
  if (record.marker.isPivotable() && row.coefficientFor(record.marker) < 0.0) {
    return record.marker;
  }
  if (record.other.isPivotable() && row.coefficientFor(record.other) < 0.0) {
    return record.other;
  }
  return Symbol();
}

// --- Adding and removing constraints ---------------------------------------

SolverStatus Solver::Rebuilt::statusOf(std::uint64_t id) const {
  for (const Forgotten& each : forgotten) {
    if (each.id == id) {
      return each.status;
    }
  }
  return optimal ? SolverStatus::ok : SolverStatus::internalError;
}

Result<ConstraintId, SolverStatus> Solver::addConstraint(Constraint constraint) {
  using Outcome = Result<ConstraintId, SolverStatus>;
  if (!isValid(constraint)) {
    return Outcome::failure(SolverStatus::invalidInput);
  }
  const std::uint64_t id = nextConstraintId_;
  const double constant = constraint.expression().constant();
  auto position = constraints_.emplace(id, ConstraintRecord{std::move(constraint), constant, Symbol(), 0.0, Symbol()});
  SolverStatus status = insert(id, position.first->second);
  if (status == SolverStatus::internalError) {
    // Rounding, not the constraints: try again on a fresh tableau.
    status = rebuild().statusOf(id);
    if (status != SolverStatus::ok && constraints_.contains(id)) {
      dropConstraint(constraints_.at(id));  // in, but the fresh tableau did not settle
    }
  }
  if (status != SolverStatus::ok) {
    forget(id);
    return Outcome::failure(status);
  }
  ++nextConstraintId_;
  return Outcome::success(ConstraintId{id});
}

SolverStatus Solver::insert(std::uint64_t id, ConstraintRecord& record) {
  ++structureRevision_;
  NewRow built = makeRow(id, record);
  Row& row = built.row;
  Symbol subject = chooseSubject(row, record);
  if (!subject.isValid() && allDummies(row)) {
    // Only required equalities get here; they touched no objective. What
    // the others fix the expression to is in the constant.
    if (!isNoise(row.constant(), built.magnitude)) {
      return provesContradiction(Symbol(), row) ? SolverStatus::unsatisfiable : SolverStatus::internalError;
    }
    subject = record.marker;
  }
  if (!subject.isValid()) {
    const SolverStatus phaseOne = addWithArtificialVariable(std::move(built), id);
    if (phaseOne != SolverStatus::ok) {
      // Without the artificial's row no equation holds the marker but as rounding.
      if (!tableau_.isBasic(record.marker)) {
        tableau_.eraseSymbol(record.marker);
      }
      if (optimize(objective_) != SolverStatus::ok) {
        return SolverStatus::internalError;
      }
      return phaseOne;
    }
  } else {
    row.solveFor(subject);
    tableau_.substitute(subject, row, [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
    objective_.substitute(subject, row);
    tableau_.addRow(subject, std::move(row));
  }
  SolverStatus status = infeasible_.isEmpty() ? SolverStatus::ok : dualOptimize();
  if (status == SolverStatus::ok && !deferOptimizing_) {
    status = optimize(objective_);
  }
  if (status != SolverStatus::ok) {
    // The dual simplex may have left rows it could not repair: only a
    // fresh tableau is sure to be feasible again.
    dropConstraint(record);
    return SolverStatus::internalError;
  }
  return status;
}

// Phase one for a row with no usable subject: an artificial variable takes
// the row and is minimised; the constraint can hold only if it reaches zero.
SolverStatus Solver::addWithArtificialVariable(NewRow row, std::uint64_t id) {
  const Symbol artificial = makeSymbol(SymbolKind::slack);
  own(artificial, id, -row.orientation);
  Objective phaseOne;
  phaseOne.acquire(0.0);
  phaseOne.add(0.0, row.row, 1.0);
  tableau_.addRow(artificial, std::move(row.row));
  artificial_ = &phaseOne;
  const SolverStatus status = optimize(phaseOne);
  artificial_ = nullptr;
  const double least = phaseOne.rows().front()->constant();
  if (status != SolverStatus::ok || !isNoise(least, row.magnitude)) {
    // The least the artificial reaches is above zero: its row weighs the
    // constraints into a contradiction, if the claim checks out.
    const bool proven = status == SolverStatus::ok && tableau_.isBasic(artificial) &&
                        provesContradiction(artificial, *tableau_.rowFor(artificial));
    dropRowOf(artificial);
    return proven ? SolverStatus::unsatisfiable : SolverStatus::internalError;
  }
  if (tableau_.isBasic(artificial)) {
    Row artificialRow = tableau_.takeRow(artificial);
    if (artificialRow.hasCells()) {
      // Any symbol of the row can take its place: the largest, or a slack or
      // error nearly as large (a dummy made basic must be held at zero).
      const double largest = artificialRow.largestCoefficient();
      const Cell* entering = nullptr;
      for (const Cell& cell : artificialRow.cells()) {
        const double size = std::fabs(cell.coefficient);
        const bool usable = size >= largest || (cell.symbol.isPivotable() && size >= largest / 8);
        const bool better =
            entering == nullptr || (cell.symbol.isPivotable() && !entering->symbol.isPivotable()) ||
            (cell.symbol.isPivotable() == entering->symbol.isPivotable() && size > std::fabs(entering->coefficient));
        if (usable && better) {
          entering = &cell;
        }
      }
      const Symbol subject = entering->symbol;
      artificialRow.solveFor(artificial, subject);
      tableau_.substitute(subject, artificialRow,
                          [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
      objective_.substitute(subject, artificialRow);
      tableau_.addRow(subject, std::move(artificialRow));
    }
  }
  tableau_.eraseSymbol(artificial);
  objective_.remove(artificial);
  return SolverStatus::ok;
}

std::vector<std::pair<std::uint64_t, Solver::ConstraintRecord>> Solver::heldInRebuildOrder() const {
  std::vector<std::pair<std::uint64_t, ConstraintRecord>> held(constraints_.begin(), constraints_.end());
  // Required constraints first: they settle which values are possible before
  // any error competes, and the objective is optimised once at the end.
  std::sort(held.begin(), held.end(), [](const auto& first, const auto& second) {
    const bool firstRequired = first.second.definition.strength().isRequired();
    const bool secondRequired = second.second.definition.strength().isRequired();
    return firstRequired != secondRequired ? firstRequired : first.first < second.first;
  });
  return held;
}

void Solver::clear() {
  constraints_.clear();
  ++structureRevision_;
  tableau_ = Tableau();
  objective_ = Objective();
  infeasible_.clear();
  variables_.clear();
  owners_.clear();
  nextSymbolId_ = 0;
}

Solver::Rebuilt Solver::rebuild() {
  ++rebuilds_;
  std::vector<std::pair<std::uint64_t, ConstraintRecord>> held = heldInRebuildOrder();
  const std::unordered_map<Variable, Edit> edits = edits_;
  Rebuilt rebuilt = rebuildInDoubles(held);
  const bool sound = rebuilt.optimal &&
                     std::all_of(rebuilt.forgotten.begin(), rebuilt.forgotten.end(),
                                 [](const Forgotten& each) { return each.status == SolverStatus::unsatisfiable; }) &&
                     !brokenRequiredConstraint();
  if (sound) {
    return rebuilt;
  }
  // Rounding beat the fresh tableau too: solve once in exact fractions,
  // which rounding cannot beat, and go on in doubles from there.
  edits_ = edits;
  return rebuildExactly(std::move(held));
}

Solver::Rebuilt Solver::rebuildInDoubles(const std::vector<std::pair<std::uint64_t, ConstraintRecord>>& held) {
  clear();
  Rebuilt rebuilt;
  deferOptimizing_ = true;
  for (const auto& [id, old] : held) {
    auto position = constraints_.emplace(id, ConstraintRecord{old.definition, old.constant, Symbol(), 0.0, Symbol()});
    const SolverStatus status = insert(id, position.first->second);
    if (status != SolverStatus::ok) {
      ConstraintRecord record = std::move(position.first->second);
      const std::optional<Variable> edited = forget(id);
      rebuilt.forgotten.push_back(Forgotten{id, std::move(record), status, edited});
    }
  }
  deferOptimizing_ = false;
  rebuilt.optimal = optimize(objective_) == SolverStatus::ok;
  return rebuilt;
}

namespace {

Row inDoubles(const ExactRow& exact) {
  Row row(exact.constant().toDouble());
  for (const ExactCell& cell : exact.cells()) {
    row.insert(cell.symbol, cell.coefficient.toDouble());
  }
  return row;
}

}  // namespace

Solver::Rebuilt Solver::rebuildExactly(std::vector<std::pair<std::uint64_t, ConstraintRecord>> held) {
  clear();
  ExactSimplex exact;
  Rebuilt rebuilt;
  for (auto& [id, old] : held) {
    auto position =
        constraints_.emplace(id, ConstraintRecord{std::move(old.definition), old.constant, Symbol(), 0.0, Symbol()});
    if (addExactly(exact, id, position.first->second)) {
      continue;
    }
    std::unordered_map<std::uint64_t, double> weights;
    for (const auto& [constraint, weight] : exact.contradiction()) {
      weights.emplace(constraint, weight.toDouble());
    }
    // Read as simple fractions the constraints may contradict each other by
    // less than their rounding: only a contradiction that stands out of it
    // in the constraints as given makes the constraint unsatisfiable.
    const SolverStatus status =
        weighsIntoContradiction(weights) ? SolverStatus::unsatisfiable : SolverStatus::internalError;
    ConstraintRecord record = std::move(position.first->second);
    const std::optional<Variable> edited = forget(id);
    rebuilt.forgotten.push_back(Forgotten{id, std::move(record), status, edited});
  }
  rebuilt.optimal = exact.optimize();
  exact.forEachRow([this](Symbol basic, const ExactRow& row) { tableau_.addRow(basic, inDoubles(row)); });
  for (const auto& [id, record] : constraints_) {
    const Strength& strength = record.definition.strength();
    if (!strength.isRequired()) {
      objective_.acquire(strength.level);
    }
  }
  for (const ExactSimplex::Level& level : exact.objective()) {
    objective_.add(level.level, inDoubles(level.row), 1.0);
  }
  return rebuilt;
}

bool Solver::addExactly(ExactSimplex& exact, std::uint64_t id, ConstraintRecord& record) {
  ExactRow row(simpleFraction(record.constant));
  for (const Term& term : record.definition.expression().terms()) {
    if (!nearZero(term.coefficient)) {
      row.add(symbolFor(term.variable), simpleFraction(term.coefficient));
    }
  }
  makeMarkers(id, record);
  const Rational markerCoefficient = Rational::exactly(record.markerCoefficient);
  row.add(record.marker, markerCoefficient);
  if (record.other.isValid()) {
    row.add(record.other, -markerCoefficient);
  }
  const Strength& strength = record.definition.strength();
  ExactSimplex::Equation equation{id,           std::move(row),        record.marker,  markerCoefficient,
                                  record.other, strength.isRequired(), strength.level, simpleFraction(strength.weight)};
  return exact.add(std::move(equation), [this] { return makeSymbol(SymbolKind::slack); });
}

// Lets go of a constraint whose rows are out of the tableau; answers the
// edit variable it served, if any.
std::optional<Variable> Solver::forget(std::uint64_t id) {
  constraints_.erase(id);
  for (auto edit = edits_.begin(); edit != edits_.end(); ++edit) {
    if (edit->second.constraint.value == id) {
      const Variable variable = edit->first;
      edits_.erase(edit);
      return variable;
    }
  }
  return std::nullopt;
}

SolverStatus Solver::removeConstraint(ConstraintId id) {
  auto position = constraints_.find(id.value);
  if (position == constraints_.end()) {
    return SolverStatus::unknownConstraint;
  }
  dropConstraint(position->second);
  constraints_.erase(position);
  if (optimize(objective_) == SolverStatus::ok) {
    return SolverStatus::ok;
  }
  // The constraint is gone either way; a clean rebuild is a clean removal.
  return rebuild().complete() ? SolverStatus::ok : SolverStatus::internalError;
}

void Solver::dropConstraint(const ConstraintRecord& record) {
  removeErrorEffects(record);
  dropRowOf(record.marker);
  if (record.other.isValid() && !tableau_.isBasic(record.other)) {
    // In exact arithmetic the second error left with the marker's row;
    // rounding may leave traces, which are zero now.
    tableau_.eraseSymbol(record.other);
    objective_.remove(record.other);
  }
  const Strength& strength = record.definition.strength();
  if (!strength.isRequired()) {
    objective_.release(strength.level);
  }
}

void Solver::dropRowOf(Symbol marker) {
  ++structureRevision_;
  if (!tableau_.isBasic(marker)) {
    const Symbol leaving = markerLeavingSymbol(marker);
    if (!leaving.isValid()) {
      tableau_.eraseSymbol(marker);  // no row depends on it
      objective_.remove(marker);
      return;
    }
    pivot(leaving, marker);
  }
  tableau_.takeRow(marker);
}

void Solver::removeErrorEffects(const ConstraintRecord& record) {
  const Strength& strength = record.definition.strength();
  if (strength.isRequired()) {
    return;
  }
  const double weight = -strength.weight;
  for (Symbol symbol : {record.marker, record.other}) {
    if (symbol.kind() != SymbolKind::error) {
      continue;
    }
    if (const Row* row = tableau_.rowFor(symbol)) {
      objective_.add(strength.level, *row, weight);
    } else {
      objective_.add(strength.level, symbol, weight);
    }
  }
}

// --- Constants and edit variables ------------------------------------------

// A new constant c' = c + d for a constraint whose marker m had coefficient
// a in its row is the old system with m replaced by m + d/a: shifting the
// marker in place keeps every row valid, so only constants change and the
// dual simplex repairs any row that went out of bounds.
SolverStatus Solver::setConstant(ConstraintId id, double constant) {
  auto position = constraints_.find(id.value);
  if (position == constraints_.end()) {
    return SolverStatus::unknownConstraint;
  }
  if (!std::isfinite(constant)) {
    return SolverStatus::invalidInput;
  }
  ConstraintRecord& record = position->second;
  const double previous = record.constant;
  const double shift = (constant - previous) / record.markerCoefficient;
  if (shift == 0.0) {
    return SolverStatus::ok;
  }
  // A contradiction is checked against the constant being tried.
  record.constant = constant;
  const SolverStatus status = settle(record.marker, shift);
  if (status == SolverStatus::ok) {
    return SolverStatus::ok;
  }
  record.constant = previous;
  if (status == SolverStatus::unsatisfiable) {
    if (settle(record.marker, -shift) != SolverStatus::ok) {
      rebuild();
    }
    return SolverStatus::unsatisfiable;
  }
  // Rounding, not the constraints: try the new constant on a fresh tableau.
  record.constant = constant;
  Rebuilt rebuilt = rebuild();
  for (Forgotten& forgotten : rebuilt.forgotten) {
    if (forgotten.id == id.value && forgotten.status == SolverStatus::unsatisfiable) {
      // The others rule the new constant out: the constraint goes back with the old one.
      forgotten.record.constant = previous;
      auto back = constraints_.emplace(id.value, std::move(forgotten.record));
      if (forgotten.edited) {
        edits_.emplace(*forgotten.edited, Edit{id});
      }
      if (insert(id.value, back.first->second) != SolverStatus::ok &&
          rebuild().statusOf(id.value) != SolverStatus::ok) {
        return SolverStatus::internalError;
      }
      return SolverStatus::unsatisfiable;
    }
  }
  return rebuilt.statusOf(id.value);
}

SolverStatus Solver::settle(Symbol marker, double shift) {
  shiftMarker(marker, shift);
  const std::uint64_t pivotsBefore = pivots_;
  SolverStatus status = dualOptimize();
  // The dual simplex keeps the solution optimal; rounding in its pivots may
  // not. Without a pivot the reduced costs are as they were.
  if (status == SolverStatus::ok && pivots_ != pivotsBefore) {
    status = optimize(objective_);
  }
  return status;
}

void Solver::shiftMarker(Symbol marker, double shift) {
  if (tableau_.isBasic(marker)) {
    tableau_.addToConstant(marker, -shift);
    if (marker.kind() == SymbolKind::error) {
      // The objective sums the error's value, which just moved.
      const Strength& strength = constraints_.at(owners_[marker.id()].constraint).definition.strength();
      objective_.addToConstant(strength.level, -shift * strength.weight);
    }
    noteIfInfeasible(marker, *tableau_.rowFor(marker));
    return;
  }
  tableau_.forEachRowHolding(marker, [&](Tableau::Slot slot) {
    tableau_.addToConstantAt(slot, tableau_.rowAt(slot).coefficientFor(marker) * shift);
    noteIfInfeasible(tableau_.basicAt(slot), tableau_.rowAt(slot));
  });
  objective_.shift(marker, shift);
}

SolverStatus Solver::addEditVariable(Variable variable, Strength strength) {
  if (edits_.contains(variable)) {
    return SolverStatus::duplicateEditVariable;
  }
  if (!strength.isValid()) {
    return SolverStatus::invalidInput;
  }
  if (strength.isRequired()) {
    return SolverStatus::requiredEditStrength;
  }
  auto added = addConstraint(Constraint(Expression(variable), Relation::equal, strength));
  if (added.isFailure()) {
    return added.error();
  }
  edits_.emplace(variable, Edit{added.value()});
  return SolverStatus::ok;
}

SolverStatus Solver::removeEditVariable(Variable variable) {
  auto position = edits_.find(variable);
  if (position == edits_.end()) {
    return SolverStatus::unknownEditVariable;
  }
  const ConstraintId constraint = position->second.constraint;
  edits_.erase(position);
  return removeConstraint(constraint);
}

SolverStatus Solver::suggestValue(Variable variable, double value) {
  auto position = edits_.find(variable);
  if (position == edits_.end()) {
    return SolverStatus::unknownEditVariable;
  }
  // The edit constraint reads `variable - value = 0`.
  return setConstant(position->second.constraint, -value);
}

double Solver::valueOf(Variable variable) const {
  const Symbol* symbol = variables_.find(variable);
  if (symbol == nullptr) {
    return 0.0;
  }
  const Row* row = tableau_.rowFor(*symbol);
  return row != nullptr ? row->constant() : 0.0;
}

// Any move of the variable moves a symbol of its row: a dummy cannot move,
// and a slack or error, at zero while non-basic, can only rise. The first
// level above `level` at which the symbols that move cost anything sees its
// error grow, as every restricted symbol's first cost there is positive at
// the optimum and no external one's counts.
bool Solver::isPinnedAbove(Variable variable, double level) const {
  const Symbol* symbol = variables_.find(variable);
  if (symbol == nullptr || objective_.holdsExternalAbove(level)) {
    return false;
  }
  const Row* row = tableau_.rowFor(*symbol);
  if (row == nullptr) {
    return false;
  }
  return std::all_of(row->cells().begin(), row->cells().end(), [&](const Cell& cell) {
    return cell.symbol.isDummy() || (cell.symbol.isRestricted() && objective_.raisingCostsAbove(cell.symbol, level));
  });
}

// A required constraint's residual, relative to the largest of its parts,
// beyond which the solution is garbage rather than rounding.
constexpr double brokenResidual = 1e-8;

std::optional<ConstraintId> Solver::brokenRequiredConstraint() const {
  for (const auto& [id, record] : constraints_) {
    const Constraint& definition = record.definition;
    if (!definition.strength().isRequired()) {
      continue;
    }
    double sum = record.constant;
    double magnitude = std::max(1.0, std::fabs(sum));
    for (const Term& term : definition.expression().terms()) {
      const double part = term.coefficient * valueOf(term.variable);
      sum += part;
      magnitude = std::max(magnitude, std::fabs(part));
    }
    const double broken = definition.relation() == Relation::equal             ? std::fabs(sum)
                          : definition.relation() == Relation::lessThanOrEqual ? sum
                                                                               : -sum;
    if (broken > brokenResidual * magnitude) {
      return ConstraintId{id};
    }
  }
  return std::nullopt;
}

SolverStatus Solver::checkSolution() {
  if (!brokenRequiredConstraint()) {
    return SolverStatus::ok;
  }
  rebuild();
  return brokenRequiredConstraint() ? SolverStatus::internalError : SolverStatus::ok;
}

bool Solver::provesContradiction(Symbol basic, const Row& row) const {
  std::unordered_map<std::uint64_t, double> weights;
  auto weigh = [&](Symbol symbol, double coefficient) {
    if (symbol.id() < owners_.size() && owners_[symbol.id()].constraint != 0) {
      const Owner& owner = owners_[symbol.id()];
      weights.try_emplace(owner.constraint, coefficient / owner.coefficient);
    }
  };
  if (basic.isValid()) {
    weigh(basic, -1.0);  // the row reads 0 = -basic + row
  }
  for (const Cell& cell : row.cells()) {
    weigh(cell.symbol, cell.coefficient);
  }
  return weighsIntoContradiction(weights);
}

bool Solver::weighsIntoContradiction(const std::unordered_map<std::uint64_t, double>& weights) const {
  Contradiction contradiction;
  for (const auto& [id, weight] : weights) {
    auto position = constraints_.find(id);
    if (position != constraints_.end() && position->second.definition.strength().isRequired()) {
      contradiction.add(position->second.definition, position->second.constant, weight);
    }
  }
  return contradiction.holds([this](Variable variable) { return valueOf(variable); });
}

// --- Simplex ---------------------------------------------------------------

// Proportional to the system held now (not to every symbol ever made), so a
// call that cannot settle gives up after work bounded by the system's size.
std::size_t Solver::iterationLimit() const { return 8 * (2 * constraints_.size() + variables_.size() + 64); }

bool Solver::breaksBound(Symbol basic, const Row& row) {
  if (!basic.isRestricted()) {
    return false;
  }
  const double value = row.constant();
  return basic.isDummy() ? std::fabs(value) > tolerance : value < -tolerance;
}

void Solver::noteIfInfeasible(Symbol basic, const Row& row) {
  if (breaksBound(basic, row)) {
    infeasible_.add(basic);
  }
}

void Solver::pivot(Symbol leaving, Symbol entering) {
  ++pivots_;
  const Row& row =
      tableau_.pivot(leaving, entering, [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
  objective_.substitute(entering, row);
  if (artificial_ != nullptr) {
    artificial_->substitute(entering, row);
  }
}

SolverStatus Solver::optimize(Objective& objective) {
  const std::size_t limit = iterationLimit();
  std::size_t degenerate = 0;  // pivots in a row that moved nothing
  for (std::size_t iteration = 0; iteration < limit; ++iteration) {
    const Symbol entering = degenerate < cyclingGuard ? objective.entering() : objective.lowestEntering();
    if (!entering.isValid()) {
      return SolverStatus::ok;
    }
    const Symbol leaving = leavingSymbol(entering);
    if (!leaving.isValid()) {
      objective.dropImprovement(entering);
      continue;
    }
    degenerate = tableau_.rowFor(leaving)->constant() <= tolerance ? degenerate + 1 : 0;
    pivot(leaving, entering);
  }
  return SolverStatus::internalError;
}

SolverStatus Solver::dualOptimize() {
  const std::size_t limit = iterationLimit();
  std::size_t iterations = 0;
  while (!infeasible_.isEmpty()) {
    const Symbol leaving = infeasible_.takeLowest();
    const Row* row = tableau_.rowFor(leaving);
    if (row == nullptr || !breaksBound(leaving, *row)) {
      continue;
    }
    // A slack or error below zero must rise; a dummy goes back to zero.
    const double direction = leaving.isDummy() && row->constant() > 0.0 ? -1.0 : 1.0;
    const Symbol entering = dualEnteringSymbol(*row, direction);
    if (!entering.isValid()) {
      const bool proven = provesContradiction(leaving, *row);
      if (!proven && std::fabs(row->constant()) <= roundingShortfall) {
        // Past its bound by rounding that no pivot can take up: on it.
        tableau_.addToConstant(leaving, -row->constant());
        continue;
      }
      infeasible_.clear();
      return proven ? SolverStatus::unsatisfiable : SolverStatus::internalError;
    }
    if (++iterations > limit) {
      infeasible_.clear();
      return SolverStatus::internalError;
    }
    pivot(leaving, entering);
  }
  return SolverStatus::ok;
}

// The ratio test, in two passes (Harris): how far `entering` may grow
// before a restricted row passes its bound by more than rounding (a dummy's
// row holds it at once, whichever way it moves), then of the rows that
// reach their bound within that step, the one where `entering` weighs most:
// the steadiest pivot, at the price of leaving others a rounding below
// their bounds. Ties go to the lowest symbol. A coefficient that turns out
// to be noise beside its row is dropped and the test run again.
Symbol Solver::leavingSymbol(Symbol entering) {
  constexpr double slack = tolerance / 2;
  for (;;) {
    double step = std::numeric_limits<double>::infinity();
    tableau_.forEachRowHolding(entering, [&](Tableau::Slot slot) {
      const Symbol basic = tableau_.basicAt(slot);
      const double coefficient = tableau_.rowAt(slot).coefficientFor(entering);
      if (basic.isDummy()) {
        step = 0.0;
      } else if (basic.isRestricted() && coefficient < 0.0) {
        step = std::min(step, (std::max(tableau_.rowAt(slot).constant(), 0.0) + slack) / -coefficient);
      }
    });
    Symbol best;
    double bestSize = 0.0;
    tableau_.forEachRowHolding(entering, [&](Tableau::Slot slot) {
      const Symbol basic = tableau_.basicAt(slot);
      const Row& row = tableau_.rowAt(slot);
      const double coefficient = row.coefficientFor(entering);
      if (!basic.isRestricted() || (coefficient >= 0.0 && !basic.isDummy())) {
        return;
      }
      const double ratio = basic.isDummy() ? 0.0 : std::max(row.constant(), 0.0) / -coefficient;
      const double size = std::fabs(coefficient);
      if (ratio <= step && (size > bestSize || (size == bestSize && basic < best))) {
        best = basic;
        bestSize = size;
      }
    });
    if (!best.isValid()) {
      return best;
    }
    const Tableau::Slot slot = tableau_.slotOf(best);
    if (!tableau_.rowAt(slot).isNoise(bestSize)) {
      return best;
    }
    tableau_.dropCell(slot, entering);
  }
}

// The dual ratio test: of the symbols that move the row's basic symbol the
// way it must go, the one whose entering costs the objective least per
// unit; ties go to the largest coefficient, then to the lowest symbol.
Symbol Solver::dualEnteringSymbol(const Row& row, double direction) const {
  const std::vector<const Row*>& objective = objective_.rows();
  const double noise = pivotTolerance * row.largestCoefficient();
  Symbol best;
  double bestCoefficient = 0.0;
  for (const Cell& cell : row.cells()) {
    const double coefficient = direction * cell.coefficient;
    if (coefficient <= noise || !cell.symbol.isPivotable()) {
      continue;
    }
    if (!best.isValid()) {
      best = cell.symbol;
      bestCoefficient = coefficient;
      continue;
    }
    const int order = compareRatios(objective, cell.symbol, coefficient, best, bestCoefficient);
    const bool better =
        order < 0 ||
        (order == 0 && (coefficient > bestCoefficient || (coefficient == bestCoefficient && cell.symbol < best)));
    if (better) {
      best = cell.symbol;
      bestCoefficient = coefficient;
    }
  }
  return best;
}

// The row to pivot a constraint's marker into before dropping that row:
// a restricted row that stays feasible, else any row holding the marker.
Symbol Solver::markerLeavingSymbol(Symbol marker) const {
  Symbol first;
  Symbol second;
  Symbol third;
  double firstRatio = std::numeric_limits<double>::infinity();
  double secondRatio = std::numeric_limits<double>::infinity();
  auto better = [](double ratio, Symbol basic, double bestRatio, Symbol best) {
    return ratio < bestRatio || (ratio == bestRatio && basic < best);
  };
  tableau_.forEachRowHolding(marker, [&](Tableau::Slot slot) {
    const Symbol basic = tableau_.basicAt(slot);
    const Row& row = tableau_.rowAt(slot);
    const double coefficient = row.coefficientFor(marker);
    if (row.isNoise(coefficient)) {
      return;
    }
    if (basic.isExternal()) {
      if (basic < third) {
        third = basic;
      }
    } else if (coefficient < 0.0) {
      const double ratio = -row.constant() / coefficient;
      if (better(ratio, basic, firstRatio, first)) {
        first = basic;
        firstRatio = ratio;
      }
    } else {
      const double ratio = row.constant() / coefficient;
      if (better(ratio, basic, secondRatio, second)) {
        second = basic;
        secondRatio = ratio;
      }
    }
  });
  return first.isValid() ? first : (second.isValid() ? second : third);
}

}  // namespace platform::solver
