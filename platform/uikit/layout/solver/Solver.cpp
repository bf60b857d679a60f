#include "platform/uikit/layout/solver/Solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::solver {

namespace {

bool isValid(const Constraint& constraint) {
  const Expression& expression = constraint.expression();
  return std::isfinite(expression.constant()) && constraint.strength().isValid() &&
         std::all_of(expression.terms().begin(), expression.terms().end(),
                     [](const Term& term) { return std::isfinite(term.coefficient); });
}

bool allDummies(const Row& row) {
  return std::all_of(row.cells().begin(), row.cells().end(), [](const Cell& cell) { return cell.symbol.isDummy(); });
}

// True when the lexicographic ratio vector of `candidate` is smaller than
// that of `best` (objective coefficient over row coefficient, per level).
bool smallerRatio(const std::vector<Row*>& objective, Symbol candidate, double candidateCoefficient, Symbol best,
                  double bestCoefficient) {
  for (const Row* level : objective) {
    const double mine = level->coefficientFor(candidate) / candidateCoefficient;
    const double theirs = level->coefficientFor(best) / bestCoefficient;
    if (isNoise(mine - theirs, std::max(std::fabs(mine), std::fabs(theirs)))) {
      continue;
    }
    return mine < theirs;
  }
  return false;
}

}  // namespace

// --- Building rows ---------------------------------------------------------

Symbol Solver::makeSymbol(SymbolKind kind) {
  const Symbol symbol(nextSymbolId_++, kind);
  tableau_.registerSymbol(symbol);
  return symbol;
}

Symbol Solver::symbolFor(Variable variable) {
  auto [position, inserted] = variables_.try_emplace(variable);
  if (inserted) {
    position->second = makeSymbol(SymbolKind::external);
  }
  return position->second;
}

Solver::NewRow Solver::makeRow(const Constraint& constraint, ConstraintRecord& record) {
  const Expression& expression = constraint.expression();
  Row row(expression.constant());
  double magnitude = std::fabs(expression.constant());
  for (const Term& term : expression.terms()) {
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
  const Strength& strength = constraint.strength();
  switch (constraint.relation()) {
    case Relation::lessThanOrEqual:
    case Relation::greaterThanOrEqual: {
      // expression <= 0 becomes expression + slack = 0; >= flips the slack.
      const double coefficient = constraint.relation() == Relation::lessThanOrEqual ? 1.0 : -1.0;
      record.marker = makeSymbol(SymbolKind::slack);
      record.markerCoefficient = coefficient;
      row.insert(record.marker, coefficient);
      if (!strength.isRequired()) {
        record.other = makeSymbol(SymbolKind::error);
        row.insert(record.other, -coefficient);
        objective_.acquire(strength.level).insert(record.other, strength.weight);
      }
      break;
    }
    case Relation::equal:
      if (strength.isRequired()) {
        record.marker = makeSymbol(SymbolKind::dummy);
        record.markerCoefficient = 1.0;
        row.insert(record.marker, 1.0);
      } else {
        // expression = positive error - negative error.
        record.marker = makeSymbol(SymbolKind::error);
        record.markerCoefficient = -1.0;
        record.other = makeSymbol(SymbolKind::error);
        row.insert(record.marker, -1.0);
        row.insert(record.other, 1.0);
        Row& level = objective_.acquire(strength.level);
        level.insert(record.marker, strength.weight);
        level.insert(record.other, strength.weight);
      }
      break;
  }
  if (row.constant() < 0.0) {
    row.reverseSign();
  }
  return {std::move(row), magnitude};
}

// An external symbol first (free to take any value); otherwise the
// constraint's own slack or error, when solving for it keeps it non-negative.
Symbol Solver::chooseSubject(const Row& row, const ConstraintRecord& record) const {
  for (const Cell& cell : row.cells()) {
    if (cell.symbol.isExternal()) {
      return cell.symbol;
    }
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

Result<ConstraintId, SolverStatus> Solver::addConstraint(Constraint constraint) {
  using Outcome = Result<ConstraintId, SolverStatus>;
  if (!isValid(constraint)) {
    return Outcome::failure(SolverStatus::invalidInput);
  }
  const double constant = constraint.expression().constant();
  ConstraintRecord record{std::move(constraint), constant, Symbol(), 0.0, Symbol()};
  const SolverStatus status = insert(record.definition, record);
  if (status == SolverStatus::internalError) {
    rebuild();
  }
  if (status != SolverStatus::ok) {
    return Outcome::failure(status);
  }
  const ConstraintId id{nextConstraintId_++};
  constraints_.emplace(id.value, std::move(record));
  return Outcome::success(id);
}

SolverStatus Solver::insert(const Constraint& constraint, ConstraintRecord& record) {
  ++structureRevision_;
  auto [row, magnitude] = makeRow(constraint, record);
  Symbol subject = chooseSubject(row, record);
  if (!subject.isValid() && allDummies(row)) {
    // Only required equalities get here; they touched no objective.
    if (!isNoise(row.constant(), magnitude)) {
      return SolverStatus::unsatisfiable;
    }
    subject = record.marker;
  }
  if (!subject.isValid()) {
    if (!addWithArtificialVariable(std::move(row), magnitude)) {
      return optimize(objective_.rows()) == SolverStatus::ok ? SolverStatus::unsatisfiable
                                                             : SolverStatus::internalError;
    }
  } else {
    row.solveFor(subject);
    tableau_.substitute(subject, row, [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
    objective_.substitute(subject, row);
    tableau_.addRow(subject, std::move(row));
  }
  SolverStatus status = infeasible_.isEmpty() ? SolverStatus::ok : dualOptimize();
  if (status == SolverStatus::ok) {
    status = optimize(objective_.rows());
  }
  if (status != SolverStatus::ok) {
    dropConstraint(record);
    if (optimize(objective_.rows()) != SolverStatus::ok) {
      return SolverStatus::internalError;
    }
  }
  return status;
}

bool Solver::rebuild() {
  std::vector<std::pair<std::uint64_t, ConstraintRecord>> held(constraints_.begin(), constraints_.end());
  std::sort(held.begin(), held.end(), [](const auto& first, const auto& second) { return first.first < second.first; });
  constraints_.clear();
  ++structureRevision_;
  tableau_ = Tableau();
  objective_ = Objective();
  infeasible_.clear();
  variables_.clear();
  nextSymbolId_ = 0;
  bool complete = true;
  for (auto& [id, old] : held) {
    const Constraint& definition = old.definition;
    const Constraint current(Expression(definition.expression().terms(), old.constant), definition.relation(),
                             definition.strength());
    ConstraintRecord record{definition, old.constant, Symbol(), 0.0, Symbol()};
    if (insert(current, record) == SolverStatus::ok) {
      constraints_.emplace(id, std::move(record));
    } else {
      complete = false;
      std::erase_if(edits_, [id = id](const auto& edit) { return edit.second.constraint.value == id; });
    }
  }
  rebuiltRevision_ = structureRevision_;
  return complete;
}

// Phase one for a row with no usable subject: an artificial variable takes
// the row and is minimised; the constraint can hold only if it reaches zero.
bool Solver::addWithArtificialVariable(Row row, double magnitude) {
  const Symbol artificial = makeSymbol(SymbolKind::slack);
  Row artificialObjective = row;
  tableau_.addRow(artificial, std::move(row));
  artificial_ = &artificialObjective;
  const SolverStatus status = optimize({&artificialObjective});
  artificial_ = nullptr;
  if (status != SolverStatus::ok || !isNoise(artificialObjective.constant(), magnitude)) {
    dropRowOf(artificial);
    return false;
  }
  if (tableau_.isBasic(artificial)) {
    Row artificialRow = tableau_.takeRow(artificial);
    if (artificialRow.hasCells()) {
      // Any symbol of the row can take its place, a pivotable one first;
      // never one whose coefficient is noise.
      const auto& cells = artificialRow.cells();
      const double noise = pivotTolerance * artificialRow.largestCoefficient();
      auto usable = [noise](const Cell& cell) { return std::fabs(cell.coefficient) >= noise; };
      auto pivotable = std::find_if(cells.begin(), cells.end(),
                                    [&](const Cell& cell) { return cell.symbol.isPivotable() && usable(cell); });
      // The largest cell is always usable.
      const Symbol entering =
          pivotable != cells.end() ? pivotable->symbol : std::find_if(cells.begin(), cells.end(), usable)->symbol;
      artificialRow.solveFor(artificial, entering);
      tableau_.substitute(entering, artificialRow,
                          [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
      objective_.substitute(entering, artificialRow);
      tableau_.addRow(entering, std::move(artificialRow));
    }
  }
  tableau_.eraseSymbol(artificial);
  objective_.remove(artificial);
  return true;
}

SolverStatus Solver::removeConstraint(ConstraintId id) {
  auto position = constraints_.find(id.value);
  if (position == constraints_.end()) {
    return SolverStatus::unknownConstraint;
  }
  dropConstraint(position->second);
  constraints_.erase(position);
  if (optimize(objective_.rows()) == SolverStatus::ok) {
    return SolverStatus::ok;
  }
  // The constraint is gone either way; a clean rebuild is a clean removal.
  return rebuild() ? SolverStatus::ok : SolverStatus::internalError;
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
      tableau_.eraseSymbol(marker);  // no row depends on it beyond noise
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
  Row& level = objective_.rowFor(strength.level);
  for (Symbol symbol : {record.marker, record.other}) {
    if (symbol.kind() != SymbolKind::error) {
      continue;
    }
    if (const Row* row = tableau_.rowFor(symbol)) {
      level.insert(*row, -strength.weight);
    } else {
      level.insert(symbol, -strength.weight);
    }
  }
}

// --- Constants and edit variables ------------------------------------------

// A new constant c' = c + d for a constraint whose marker m had coefficient
// a in its row is the old system with m replaced by m + d/a: shifting the
// marker in place keeps every row valid, so only constants change and the
// dual simplex repairs any row that went negative.
SolverStatus Solver::setConstant(ConstraintId id, double constant) {
  auto position = constraints_.find(id.value);
  if (position == constraints_.end()) {
    return SolverStatus::unknownConstraint;
  }
  if (!std::isfinite(constant)) {
    return SolverStatus::invalidInput;
  }
  ConstraintRecord& record = position->second;
  const double shift = (constant - record.constant) / record.markerCoefficient;
  if (shift == 0.0) {
    return SolverStatus::ok;
  }
  // A repivot to take up a required equality may cost optimality: optimise again.
  auto settle = [this](Shift shifted) {
    SolverStatus status = shifted == Shift::contradiction ? SolverStatus::unsatisfiable : dualOptimize();
    if (status == SolverStatus::ok && shifted == Shift::repivoted) {
      status = optimize(objective_.rows());
    }
    return status;
  };
  SolverStatus status = settle(shiftMarker(record.marker, shift));
  if (status == SolverStatus::unsatisfiable) {
    infeasible_.clear();
    if (settle(shiftMarker(record.marker, -shift)) != SolverStatus::ok) {
      status = SolverStatus::internalError;
    }
  }
  if (status == SolverStatus::internalError) {
    rebuild();
  }
  if (status == SolverStatus::ok) {
    record.constant = constant;
  }
  return status;
}

Solver::Shift Solver::shiftMarker(Symbol marker, double shift) {
  movedDummies_.clear();
  if (tableau_.isBasic(marker)) {
    const double constant = tableau_.addToConstant(marker, -shift);
    if (marker.isDummy() && !nearZero(constant)) {
      movedDummies_.push_back(marker);
    } else if (!marker.isDummy() && constant < -tolerance) {
      infeasible_.add(marker);
    }
  } else {
    tableau_.forEachRowHolding(marker, [&](Tableau::Slot slot) {
      const double coefficient = tableau_.rowAt(slot).coefficientFor(marker);
      const double constant = tableau_.addToConstantAt(slot, coefficient * shift);
      const Symbol basic = tableau_.basicAt(slot);
      if (basic.isDummy() && !nearZero(constant)) {
        movedDummies_.push_back(basic);
      } else if (basic.isRestricted() && !basic.isDummy() && constant < -tolerance) {
        infeasible_.add(basic);
      }
    });
    for (Row* level : objective_.rows()) {
      level->addToConstant(level->coefficientFor(marker) * shift);
    }
  }
  Shift shifted = Shift::plain;
  for (Symbol dummy : movedDummies_) {
    const Row* row = tableau_.rowFor(dummy);
    if (row == nullptr || nearZero(row->constant())) {
      continue;  // an earlier repivot took it up
    }
    if (!takeUpDummy(dummy)) {
      return Shift::contradiction;
    }
    shifted = Shift::repivoted;
  }
  return shifted;
}

// A dummy's row reads `0 = constant + ...`; a slack, error or variable of the
// row that can take the constant up leaves the dummy at zero. With none, the
// required equalities contradict each other.
bool Solver::takeUpDummy(Symbol dummy) {
  Row oriented = *tableau_.rowFor(dummy);
  if (oriented.constant() > 0.0) {
    oriented.reverseSign();  // the dual ratio test reads rows with a negative constant
  }
  const Symbol entering = dualEnteringSymbol(oriented);
  if (!entering.isValid()) {
    return false;
  }
  pivot(dummy, entering);
  noteIfInfeasible(entering, *tableau_.rowFor(entering));
  return true;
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
  auto position = variables_.find(variable);
  if (position == variables_.end()) {
    return 0.0;
  }
  const Row* row = tableau_.rowFor(position->second);
  return row != nullptr ? row->constant() : 0.0;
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
    const double broken = definition.relation() == Relation::equal               ? std::fabs(sum)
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
  if (structureRevision_ != rebuiltRevision_) {
    rebuild();
  }
  return brokenRequiredConstraint() ? SolverStatus::internalError : SolverStatus::ok;
}

// --- Simplex ---------------------------------------------------------------

// Proportional to the system held now (not to every symbol ever made), so a
// call that cannot settle gives up after work bounded by the system's size.
std::size_t Solver::iterationLimit() const { return 8 * (2 * constraints_.size() + variables_.size() + 64); }

void Solver::noteIfInfeasible(Symbol basic, const Row& row) {
  if (basic.isRestricted() && row.constant() < -tolerance) {
    infeasible_.add(basic);
  }
}

void Solver::pivot(Symbol leaving, Symbol entering) {
  const Row& row =
      tableau_.pivot(leaving, entering, [this](Symbol basic, const Row& changed) { noteIfInfeasible(basic, changed); });
  objective_.substitute(entering, row);
  if (artificial_ != nullptr) {
    artificial_->substitute(entering, row);
  }
}

SolverStatus Solver::optimize(const std::vector<Row*>& objective) {
  const std::size_t limit = iterationLimit();
  for (std::size_t iteration = 0; iteration < limit; ++iteration) {
    const Symbol entering = enteringSymbol(objective);
    if (!entering.isValid()) {
      return SolverStatus::ok;
    }
    const Symbol leaving = leavingSymbol(entering);
    if (!leaving.isValid()) {
      return SolverStatus::internalError;  // unbounded: cannot happen with error sums
    }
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
    if (row == nullptr || row->constant() >= -tolerance) {
      continue;
    }
    const Symbol entering = dualEnteringSymbol(*row);
    if (!entering.isValid() || ++iterations > limit) {
      infeasible_.clear();
      return entering.isValid() ? SolverStatus::internalError : SolverStatus::unsatisfiable;
    }
    pivot(leaving, entering);
  }
  return SolverStatus::ok;
}

// Bland's rule over the lexicographic objective: the lowest symbol whose
// reduced costs are zero on every stronger level and negative on one.
Symbol Solver::enteringSymbol(const std::vector<Row*>& objective) const {
  Symbol best;
  for (std::size_t level = 0; level < objective.size(); ++level) {
    for (const Cell& cell : objective[level]->cells()) {
      if (!(cell.symbol < best)) {
        break;
      }
      if (cell.coefficient >= -tolerance || !cell.symbol.isPivotable()) {
        continue;
      }
      const bool neutralAbove = std::all_of(objective.begin(), objective.begin() + static_cast<std::ptrdiff_t>(level),
                                            [&](const Row* above) { return nearZero(above->coefficientFor(cell.symbol)); });
      if (neutralAbove) {
        best = cell.symbol;
        break;
      }
    }
  }
  return best;
}

// The ratio test: the restricted row that first reaches zero as `entering`
// grows; ties go to the row where `entering` weighs most (the steadiest
// pivot). A coefficient that is noise in its row never limits the step.
Symbol Solver::leavingSymbol(Symbol entering) const {
  Symbol best;
  double bestRatio = 0.0;
  double bestSize = 0.0;
  tableau_.forEachRowHolding(entering, [&](Tableau::Slot slot) {
    const Symbol basic = tableau_.basicAt(slot);
    if (!basic.isRestricted()) {
      return;
    }
    const Row& row = tableau_.rowAt(slot);
    const double coefficient = row.coefficientFor(entering);
    if (coefficient >= 0.0 || row.isNoise(coefficient)) {
      return;
    }
    const double ratio = -row.constant() / coefficient;
    if (!best.isValid()) {
      best = basic;
      bestRatio = ratio;
      bestSize = -coefficient;
      return;
    }
    const bool tie = isNoise(ratio - bestRatio, std::max(std::fabs(ratio), std::fabs(bestRatio)));
    if (tie ? -coefficient > bestSize : ratio < bestRatio) {
      best = basic;
      bestRatio = std::min(ratio, bestRatio);
      bestSize = -coefficient;
    }
  });
  return best;
}

Symbol Solver::dualEnteringSymbol(const Row& row) const {
  const std::vector<Row*>& objective = objective_.rows();
  Symbol best;
  double bestCoefficient = 0.0;
  const double noise = pivotTolerance * row.largestCoefficient();
  for (const Cell& cell : row.cells()) {
    if (cell.coefficient <= noise || cell.symbol.isDummy()) {
      continue;
    }
    if (!best.isValid() || smallerRatio(objective, cell.symbol, cell.coefficient, best, bestCoefficient)) {
      best = cell.symbol;
      bestCoefficient = cell.coefficient;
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
