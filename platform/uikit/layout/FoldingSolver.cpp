/*
 * Keeps simple required equalities out of a linear constraint solver. A required equality over one
 * variable, or over two whose coefficients have equal magnitude, becomes a link in VariableAliases
 * (variable = scale × root + offset). One whose terms all resolve away is settled by checking it
 * directly. The rest go to the inner solver rewritten in root variables. Changes run as passes:
 * pull unplaces records, takeChanges follows uses_ from changed variables to the records naming
 * them, and run places them; failures roll back through restore or, in keep-going passes, drop the
 * constraint and count it in lost_.
 */
#include "platform/uikit/layout/FoldingSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/layout/solver/Row.h"

namespace platform {
namespace {

using solver::Expression;
using solver::Relation;
using solver::SolverStatus;
using solver::Term;

// Checked before a record exists, so an invalid constraint never takes an id.
bool isValid(const solver::Constraint& constraint) {
  const Expression& expression = constraint.expression();
  return std::isfinite(expression.constant()) && constraint.strength().isValid() &&
         std::all_of(expression.terms().begin(), expression.terms().end(),
                     [](const Term& term) { return std::isfinite(term.coefficient); });
}

// The amount by which `residual relation 0` fails.
double violation(Relation relation, double residual) {
  // For example, ≤ with residual 3 fails by 3 and with −3 by 0; = fails by 3 either way.
  switch (relation) {
    case Relation::lessThanOrEqual:
      return std::max(0.0, residual);
    case Relation::equal:
      return std::fabs(residual);
    case Relation::greaterThanOrEqual:
      return std::max(0.0, -residual);
  }
  return 0;
}

// Passes gather ids with repeats; sorting also fixes the order, handling smaller (older) ids
// first.
std::vector<std::uint64_t> sortedUnique(std::vector<std::uint64_t> ids) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

}  // namespace

// --- Forms ---------------------------------------------------------------------

FoldingSolver::Form FoldingSolver::formOf(const Record& record, double constant) const {
  // Each term's variable resolves to scale·root + offset: offsets go into shift and the constant,
  // scales multiply the coefficient, and terms landing on one root merge. Example: x − y + c with
  // y = x + 5 gives x:1 and x:−1, which cancel, leaving no terms and constant c − 5.
  Form form;
  // The largest absolute part is kept so settle can judge a residual as noise relative to the
  // numbers it came from.
  form.magnitude = std::fabs(constant);
  form.terms.reserve(record.definition.expression().terms().size());
  for (const Term& term : record.definition.expression().terms()) {
    if (solver::nearZero(term.coefficient)) {
      continue;
    }
    const VariableAliases::Alias alias = aliases_.resolve(term.variable);
    const double part = term.coefficient * alias.offset;
    form.shift += part;
    form.magnitude = std::max(form.magnitude, std::fabs(part));
    // A variable without a root is fixed at its offset and adds only to the shift.
    if (!alias.root) {
      continue;
    }
    const double coefficient = term.coefficient * alias.scale;
    const auto same = std::find_if(form.terms.begin(), form.terms.end(),
                                   [&](const Term& each) { return each.variable == *alias.root; });
    if (same == form.terms.end()) {
      form.terms.push_back({*alias.root, coefficient});
    } else {
      same->coefficient += coefficient;
    }
  }
  // Merged terms may cancel, so the zero ones are dropped after merging.
  form.terms.eraseIf([](const Term& term) { return solver::nearZero(term.coefficient); });
  form.constant = constant + form.shift;
  return form;
}

// Edited constraints, and linked ones whose constant has been changed, are marked staysInSolver
// and never fold.
bool FoldingSolver::folds(const Record& record, const Form& form) const {
  const Constraint& definition = record.definition;
  if (record.staysInSolver || definition.relation() != Relation::equal || !definition.strength().isRequired()) {
    return false;
  }
  // Equal magnitudes make the link's scale ±1: 2a − 2b + 4 = 0 folds as a = b − 2, while 2a − b
  // stays for the solver.
  return form.terms.size() < 2 ||
         (form.terms.size() == 2 && std::fabs(form.terms[0].coefficient) == std::fabs(form.terms[1].coefficient));
}

// uses_ indexes by the original definition's variables, not the folded form, so a change to any
// alias reaches every record that names it.
void FoldingSolver::noteUses(std::uint64_t id, const Record& record) {
  for (const Term& term : record.definition.expression().terms()) {
    uses_[term.variable].add(id);
  }
}

void FoldingSolver::dropUses(std::uint64_t id, const Record& record) {
  const solver::Terms& terms = record.definition.expression().terms();
  for (auto term = terms.begin(); term != terms.end(); ++term) {
    // A variable repeated within one record drops the id only at its first term.
    const bool named =
        std::any_of(terms.begin(), term, [&](const Term& each) { return each.variable == term->variable; });
    RecordIdList* const uses = named ? nullptr : uses_.find(term->variable);
    if (uses == nullptr) {
      continue;
    }
    // When drop returns false the variable loses its index entry and its alias together, so no
    // link outlives every constraint that names it.
    if (!uses->drop(id, [this](std::uint64_t other) { return records_.contains(other); })) {
      uses_.erase(term->variable);
      aliases_.forget(term->variable);
    }
  }
}

// --- Passes --------------------------------------------------------------------

void FoldingSolver::touch(Pass& pass, std::uint64_t id, Record& record) {
  // touchedIn holds the pass number, so a record enters touched once per pass however often it is
  // reached; restore redoes exactly that list.
  if (record.touchedIn != pass.number) {
    record.touchedIn = pass.number;
    pass.touched.push_back(id);
  }
}

void FoldingSolver::pull(Pass& pass, std::uint64_t id) {
  Record& record = records_.at(id);
  touch(pass, id, record);
  if (record.place == Place::link) {
    // Undoing the link queues every variable whose resolution changes, so the records using them
    // are revisited. Solver records keep their inner constraint until run takes it out.
    aliases_.unlink(record.tied, [&](Variable variable) { pass.changed.push_back(variable); });
    record.place = Place::unplaced;
  } else if (record.place == Place::settled) {
    record.place = Place::unplaced;
  }
  pass.toPlace.push_back(id);
}

void FoldingSolver::takeChanges(Pass& pass, bool unlinked) {
  while (!pass.changed.empty()) {
    const Variable variable = pass.changed.back();
    pass.changed.pop_back();
    const RecordIdList* const uses = uses_.find(variable);
    if (uses == nullptr) {
      continue;
    }
    for (const std::uint64_t id : uses->ids()) {
      const auto held = records_.find(id);
      if (held == records_.end()) {
        continue;
      }
      Record& record = held->second;
      // A tie under another root keeps what was folded or settled over it.
      const bool outside = record.place == Place::link || record.place == Place::settled;
      // While unlinking, links and settled records over a changed variable may no longer hold as
      // formed, so they are pulled too; after a fold they keep their place.
      if (outside && unlinked) {
        pull(pass, id);
      } else if (!outside) {
        // Headed for the solver, or there with a form that no longer holds.
        touch(pass, id, record);
        // An id may be queued many times here; run removes the repeats.
        pass.toSolver.push_back(id);
      }
    }
  }
}

bool FoldingSolver::placeOutside(Pass& pass, std::uint64_t id) {
  const auto found = records_.find(id);
  // Unknown ids and records already placed outside count as handled; false means only "for the
  // solver".
  if (found == records_.end() || found->second.place == Place::link || found->second.place == Place::settled) {
    return true;
  }
  const Form form = formOf(found->second, found->second.constant);
  // Everything resolved away: checked once and settled, or a required one that does not hold fails
  // as unsatisfiable.
  if (form.terms.empty()) {
    takeOutOfSolver(found->second);
    if (!settle(id, form)) {
      fail(pass, id, SolverStatus::unsatisfiable);
    }
    return true;
  }
  if (!folds(found->second, form)) {
    return false;
  }
  fold(pass, id, form);
  return true;
}

void FoldingSolver::fold(Pass& pass, std::uint64_t id, const Form& form) {
  Record& record = records_.at(id);
  takeOutOfSolver(record);
  const auto changed = [&](Variable variable) { pass.changed.push_back(variable); };
  if (form.terms.size() == 1) {
    const Term& only = form.terms[0];
    // One term c·v + k = 0 fixes v at −k/c with no root: 2v − 10 = 0 pins v at 5.
    aliases_.link(only.variable, std::nullopt, 1, -form.constant / only.coefficient, changed);
    record.tied = only.variable;
  } else {
    // The smaller tree goes under the larger; of two alike, the newer variable.
    const Term* under = &form.terms[0];
    const Term* over = &form.terms[1];
    const std::size_t underSize = aliases_.treeSize(under->variable);
    const std::size_t overSize = aliases_.treeSize(over->variable);
    if (underSize > overSize || (underSize == overSize && under->variable < over->variable)) {
      std::swap(under, over);
    }
    // Equal coefficients mean a + b + k = 0, so a = −b − k and the scale is −1; opposite signs
    // give +1.
    const double scale = under->coefficient == over->coefficient ? -1.0 : 1.0;
    aliases_.link(under->variable, over->variable, scale, -form.constant / under->coefficient, changed);
    record.tied = under->variable;
  }
  record.place = Place::link;
  // Records using the re-rooted variables are sent to be formed again; existing links stay.
  takeChanges(pass, false);
}

bool FoldingSolver::settle(std::uint64_t id, const Form& form) {
  Record& record = records_.at(id);
  // Optional records always settle, since their error is measured later from values; required ones
  // must hold within noise of the form's magnitude.
  const bool holds = !record.definition.strength().isRequired() ||
                     solver::isNoise(violation(record.definition.relation(), form.constant), form.magnitude);
  record.place = holds ? Place::settled : Place::unplaced;
  return holds;
}

void FoldingSolver::fail(Pass& pass, std::uint64_t id, SolverStatus status) {
  // Keep-going passes (removals, restores) drop what cannot hold and count it; other passes keep
  // the first failure and stop, leaving rollback to the caller.
  if (pass.keepsGoing) {
    lose(id);
  } else if (!pass.failure) {
    pass.failure = {id, status};
  }
}

void FoldingSolver::forget(std::uint64_t id) {
  const auto found = records_.find(id);
  if (found == records_.end()) {
    return;
  }
  takeOutOfSolver(found->second);
  dropUses(id, found->second);
  // Every optional record was entered in optionalByLevel_ when added, so its level is found here;
  // an emptied level is erased so errorsAbove skips it.
  if (const solver::Strength& strength = found->second.definition.strength(); !strength.isRequired()) {
    const auto level = optionalByLevel_.find(strength.level);
    if (!level->second.drop(id, [this](std::uint64_t other) { return records_.contains(other); })) {
      optionalByLevel_.erase(level);
    }
  }
  records_.erase(found);
}

void FoldingSolver::lose(std::uint64_t id) {
  forget(id);
  // checkSolution compares lost_ with its last reading to report that constraints went.
  ++lost_;
}

void FoldingSolver::takeOutOfSolver(Record& record) {
  if (record.inner) {
    byInner_.erase(record.inner->value);
    // inner is cleared as it is removed, so the record no longer names a solver constraint.
    solver_.removeConstraint(*std::exchange(record.inner, std::nullopt));
  }
}

void FoldingSolver::run(Pass& pass) {
  // True: variables queued by the pulls may undo links over them.
  takeChanges(pass, true);
  for (const std::uint64_t id : sortedUnique(std::move(pass.toPlace))) {
    if (!placeOutside(pass, id)) {
      pass.toSolver.push_back(id);
    }
    // The pass stops mid-way with state partly changed; callers restore from pass.touched.
    if (pass.failure) {
      return;
    }
  }
  // What a fold made foldable folds too, before the solver sees anything.
  for (std::size_t done = 0; done < pass.toSolver.size();) {
    // A copy, because placeOutside appends to toSolver while this round runs; done marks where the
    // next round starts, and the loop ends when a round adds nothing.
    const std::vector<std::uint64_t> round(pass.toSolver.begin() + static_cast<std::ptrdiff_t>(done),
                                           pass.toSolver.end());
    done = pass.toSolver.size();
    for (const std::uint64_t id : sortedUnique(round)) {
      placeOutside(pass, id);
      if (pass.failure) {
        return;
      }
    }
  }
  std::vector<std::uint64_t> bound;
  for (const std::uint64_t id : sortedUnique(std::move(pass.toSolver))) {
    const auto found = records_.find(id);
    // Records that folded or settled meanwhile are skipped.
    if (found != records_.end() && (found->second.place == Place::unplaced || found->second.place == Place::solver)) {
      bound.push_back(id);
    }
  }
  // All are taken out before any goes back, so no old form stays in the solver beside the new
  // ones.
  for (const std::uint64_t id : bound) {
    takeOutOfSolver(records_.at(id));
  }
  for (const std::uint64_t id : bound) {
    const SolverStatus status = placeAlone(id, formOf(records_.at(id), records_.at(id).constant));
    if (status != SolverStatus::ok) {
      fail(pass, id, status);
      if (pass.failure) {
        return;
      }
    }
  }
}

SolverStatus FoldingSolver::placeAlone(std::uint64_t id, Form form) {
  Record& record = records_.at(id);
  if (form.terms.empty()) {
    return settle(id, form) ? SolverStatus::ok : SolverStatus::unsatisfiable;
  }
  // The solver gets the form in root variables; shift is kept so later constant edits can be moved
  // into that form.
  auto added = solver_.addConstraint(Constraint(Expression(std::move(form.terms), form.constant),
                                                record.definition.relation(), record.definition.strength()));
  if (added.isFailure()) {
    record.place = Place::unplaced;
    return added.error();
  }
  record.inner = added.value();
  record.shift = form.shift;
  record.place = Place::solver;
  byInner_.emplace(added.value().value, id);
  return SolverStatus::ok;
}

// Each touched record is pulled again and placed against the current constants; keepsGoing makes
// anything that still cannot hold be dropped instead of failing.
void FoldingSolver::restore(const Pass& failed, std::optional<std::uint64_t> dropped) {
  Pass pass = startPass();
  pass.keepsGoing = true;
  for (const std::uint64_t id : failed.touched) {
    if (records_.contains(id)) {
      pull(pass, id);
    }
  }
  if (dropped) {
    // The rejected constraint was pulled above and is forgotten before run, so run finds no record
    // for it and passes it over.
    forget(*dropped);
  }
  run(pass);
}

// --- Constraints ---------------------------------------------------------------

Result<solver::ConstraintId, SolverStatus> FoldingSolver::addConstraint(Constraint constraint) {
  return add(std::move(constraint), false);
}

Result<solver::ConstraintId, SolverStatus> FoldingSolver::addEditedConstraint(Constraint constraint) {
  return add(std::move(constraint), true);
}

Result<solver::ConstraintId, SolverStatus> FoldingSolver::add(Constraint constraint, bool edited) {
  using Outcome = Result<ConstraintId, SolverStatus>;
  if (!isValid(constraint)) {
    return Outcome::failure(SolverStatus::invalidInput);
  }
  // Ids only increase and are never reused.
  const std::uint64_t id = nextId_++;
  const double constant = constraint.expression().constant();
  Record& record = records_.emplace(id, Record(std::move(constraint), constant)).first->second;
  record.staysInSolver = edited;
  noteUses(id, record);
  if (!record.definition.strength().isRequired()) {
    optionalByLevel_[record.definition.strength().level].add(id);
  }
  ++revision_;
  // A constraint that folds nothing changes nothing placed already: no pass.
  Form form = formOf(record, constant);
  if (form.terms.empty() || !folds(record, form)) {
    const SolverStatus status = placeAlone(id, std::move(form));
    if (status != SolverStatus::ok) {
      forget(id);
      return Outcome::failure(status);
    }
    return Outcome::success(ConstraintId{id});
  }
  Pass pass = startPass();
  pull(pass, id);
  run(pass);
  if (pass.failure) {
    const SolverStatus status = pass.failure->second;
    // Drops the new constraint and re-places everything the failed pass touched.
    restore(pass, id);
    return Outcome::failure(status);
  }
  return Outcome::success(ConstraintId{id});
}

SolverStatus FoldingSolver::removeConstraints(const std::vector<ConstraintId>& ids) {
  SolverStatus status = SolverStatus::ok;
  Pass pass = startPass();
  pass.keepsGoing = true;
  for (const ConstraintId id : ids) {
    const auto found = records_.find(id.value);
    if (found == records_.end()) {
      // Other ids in the list are still removed.
      status = SolverStatus::unknownConstraint;
      continue;
    }
    pull(pass, id.value);
    // Follows the changes while the record is still indexed, before forget erases its uses and
    // aliases.
    takeChanges(pass, true);
    forget(id.value);
  }
  ++revision_;
  run(pass);
  return status;
}

bool FoldingSolver::hasConstraint(ConstraintId id) const {
  const auto found = records_.find(id.value);
  if (found == records_.end()) {
    return false;
  }
  const Record& record = found->second;
  // A solver record counts only while the inner solver still holds its constraint.
  return record.place == Place::link || record.place == Place::settled ||
         (record.place == Place::solver && solver_.hasConstraint(*record.inner));
}

SolverStatus FoldingSolver::setConstant(ConstraintId id, double constant) {
  const auto found = records_.find(id.value);
  if (found == records_.end()) {
    return SolverStatus::unknownConstraint;
  }
  if (!std::isfinite(constant)) {
    return SolverStatus::invalidInput;
  }
  if (found->second.constant == constant) {
    return SolverStatus::ok;
  }
  auto placed = found;
  // A link cannot take a new constant in place: it is kept from folding again and pulled, so run
  // puts it in the solver or settles it; if the keep-going run drops it, the edit fails.
  if (found->second.place == Place::link) {
    found->second.staysInSolver = true;
    ++revision_;
    Pass pass = startPass();
    pass.keepsGoing = true;
    pull(pass, id.value);
    run(pass);
    placed = records_.find(id.value);
    if (placed == records_.end()) {
      return SolverStatus::internalError;
    }
  }
  Record& record = placed->second;
  if (record.place == Place::settled) {
    return resettle(id.value, constant);
  }
  // The inner solver holds the constant in root terms: shift −5 and a new constant 12 give 7.
  const SolverStatus status = solver_.setConstant(*record.inner, constant + record.shift);
  if (status == SolverStatus::ok) {
    record.constant = constant;
  }
  return status;
}

SolverStatus FoldingSolver::resettle(std::uint64_t id, double constant) {
  Record& record = records_.at(id);
  const double old = record.constant;
  record.constant = constant;
  // On failure the old constant is settled again, so the record keeps its place.
  if (settle(id, formOf(record, constant))) {
    return SolverStatus::ok;
  }
  record.constant = old;
  settle(id, formOf(record, old));
  return SolverStatus::unsatisfiable;
}

std::vector<SolverStatus> FoldingSolver::setConstants(const std::vector<std::pair<ConstraintId, double>>& edits) {
  std::vector<SolverStatus> statuses(edits.size(), SolverStatus::ok);
  std::vector<FoldedEdit> folded;
  for (std::size_t index = 0; index < edits.size(); ++index) {
    const auto [id, constant] = edits[index];
    const auto found = records_.find(id.value);
    // Consecutive edits of links are batched: the constant is written at once, the old one kept
    // for rollback.
    if (found != records_.end() && found->second.place == Place::link && std::isfinite(constant)) {
      folded.push_back({index, id.value, found->second.constant, constant});
      found->second.constant = constant;
      continue;
    }
    // Any other edit first flushes the batch, so edits still take effect in order.
    setFoldedConstants(folded, statuses);
    folded.clear();
    // Settled records go straight to resettle; everything else, unknown ids and non-finite
    // constants included, gets setConstant's status.
    statuses[index] = found != records_.end() && found->second.place == Place::settled && std::isfinite(constant)
                          ? resettle(id.value, constant)
                          : setConstant(id, constant);
  }
  setFoldedConstants(folded, statuses);
  return statuses;
}

void FoldingSolver::setFoldedConstants(const std::vector<FoldedEdit>& edits, std::vector<SolverStatus>& statuses) {
  if (edits.empty()) {
    return;
  }
  ++revision_;
  Pass pass = startPass();
  for (const FoldedEdit& edit : edits) {
    pull(pass, edit.id);
  }
  run(pass);
  if (!pass.failure) {
    return;
  }
  // One of them cannot hold: back to the old constants, then one at a time.
  for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
    // In reverse, so an id edited twice ends with its value from before the batch.
    records_.at(edit->id).constant = edit->old;
  }
  restore(pass, std::nullopt);
  for (const FoldedEdit& edit : edits) {
    const auto found = records_.find(edit.id);
    if (found == records_.end()) {
      statuses[edit.index] = SolverStatus::internalError;
      continue;
    }
    const double old = found->second.constant;
    // Restore may have dropped or left unchanged what this edit names; equal constants need no
    // pass.
    if (old == edit.constant) {
      continue;
    }
    found->second.constant = edit.constant;
    Pass single = startPass();
    pull(single, edit.id);
    run(single);
    // Only the failing edit gets the pass's status and its old constant back; the others keep
    // theirs.
    if (single.failure) {
      statuses[edit.index] = single.failure->second;
      records_.at(edit.id).constant = old;
      restore(single, std::nullopt);
    }
  }
}

// --- Solution ------------------------------------------------------------------

double FoldingSolver::valueOf(Variable variable) const {
  const VariableAliases::Alias alias = aliases_.resolve(variable);
  // For example, a linked as b − 2 with b at 10 gives 8; a rootless variable is just its offset.
  return alias.root ? alias.scale * solver_.valueOf(*alias.root) + alias.offset : alias.offset;
}

bool FoldingSolver::isPinnedAbove(Variable variable, double level) const {
  const VariableAliases::Alias alias = aliases_.resolve(variable);
  // A variable without a root is fixed by required equalities and counts as pinned at any level.
  return !alias.root || solver_.isPinnedAbove(*alias.root, level);
}

SolverStatus FoldingSolver::checkSolution() {
  // lost_ moves only when keep-going passes drop constraints; the revision rises once per check
  // that sees it moved.
  if (std::exchange(lostAtCheck_, lost_) != lost_) {
    ++revision_;  // tells the caller to look for what went
  }
  return solver_.checkSolution();
}

// Worked out from the values, not read from the solver's objective, which
// keeps an edited constraint's old error while its error symbol is basic.
std::vector<std::pair<double, double>> FoldingSolver::errorsAbove(double level) const {
  std::vector<std::pair<double, double>> errors;
  // Stops at the first level not above `level`, relying on the map's order to put higher levels
  // first.
  for (auto each = optionalByLevel_.begin(); each != optionalByLevel_.end() && each->first > level; ++each) {
    double error = 0;
    for (const std::uint64_t id : each->second.ids()) {
      const auto held = records_.find(id);
      if (held == records_.end()) {
        continue;
      }
      const Record& record = held->second;
      double residual = record.constant;
      for (const Term& term : record.definition.expression().terms()) {
        residual += term.coefficient * valueOf(term.variable);
      }
      // The residual comes from the original definition and current values through the aliases:
      // weight 2, ≥ and residual −3 add 6.
      error += record.definition.strength().weight * violation(record.definition.relation(), residual);
    }
    errors.emplace_back(each->first, error);
  }
  return errors;
}

std::optional<solver::ConstraintId> FoldingSolver::brokenRequiredConstraint() const {
  const auto broken = solver_.brokenRequiredConstraint();
  if (!broken) {
    return std::nullopt;
  }
  const auto found = byInner_.find(broken->value);
  // Broken constraints that are not one of this object's solver records give nullopt.
  return found == byInner_.end() ? std::nullopt : std::optional(ConstraintId{found->second});
}

}  // namespace platform
