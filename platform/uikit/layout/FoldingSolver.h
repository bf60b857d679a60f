#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/swift/Result.h"
#include "platform/uikit/layout/RecordIdList.h"
#include "platform/uikit/layout/VariableAliases.h"
#include "platform/uikit/layout/solver/Solver.h"
#include "platform/uikit/layout/solver/VariableMap.h"

namespace platform {

// The solver as the layout engine uses it, with the calls of solver::Solver
// (but edit variables: an optional equality and its constant serve). A
// required equality that, with what is folded already substituted, fixes
// one variable to a constant or ties two with coefficients of the same size
// is folded into the variables' aliases (VariableAliases) instead of
// reaching the solver, which sees one variable per group of aliases; a
// constraint left over no free variable is settled by its constant alone. A
// chain of such equalities (rows stacked one under another, each of a fixed
// height) then costs the solver nothing, where each would keep a symbol of
// its own in every later row of the tableau. The solution set is the same;
// only ties at the weakest levels may go another way.
//
// A required constraint is refused exactly when the solver would refuse it:
// a fold that breaks what is folded, or what the solver holds over the
// variables it ties, is taken back and refused. Taking a folded equality
// back (removing it, or giving it a new constant) places again what was
// folded with its help; removals and edits that come together are taken in
// one pass, so a chain unfolds and folds again in linear time.
//
// Not thread-safe: one thread owns it.
class FoldingSolver {
public:
  using ConstraintId = solver::ConstraintId;
  using Constraint = solver::Constraint;
  using SolverStatus = solver::SolverStatus;
  using Variable = solver::Variable;

  FoldingSolver() = default;
  FoldingSolver(const FoldingSolver&) = delete;
  FoldingSolver& operator=(const FoldingSolver&) = delete;

  Result<ConstraintId, SolverStatus> addConstraint(Constraint constraint);
  // A constraint whose constant is edited often (the width an island is
  // measured at) goes into the solver at once, as an edit would move it
  // there.
  Result<ConstraintId, SolverStatus> addEditedConstraint(Constraint constraint);
  SolverStatus removeConstraint(ConstraintId id) { return removeConstraints({id}); }
  // Takes the constraints out in one pass; `unknownConstraint` when one of
  // them is not held (the others go all the same).
  SolverStatus removeConstraints(const std::vector<ConstraintId>& ids);
  bool hasConstraint(ConstraintId id) const;

  // A constraint edited on its own is likely edited again (a drag): one
  // that is folded moves into the solver first, where each edit is cheap.
  SolverStatus setConstant(ConstraintId id, double constant);
  // New constants for several constraints that stay folded (measured
  // heights): what was folded with their help is placed again once for all
  // of them. Edits of folded constraints that hold together are all taken;
  // otherwise each is taken, or refused, as if made alone, in order.
  // Edits of constraints the solver holds are made alone, in order.
  std::vector<SolverStatus> setConstants(const std::vector<std::pair<ConstraintId, double>>& edits);

  double valueOf(Variable variable) const;
  // As solver::Solver tells it, of the variable the aliases stand for; true
  // for one that folds tie to a constant.
  bool isPinnedAbove(Variable variable, double level) const;
  // The summed weighted error of the optional constraints at each level
  // stronger than `level`, strongest first, as solver::Solver tells it.
  std::vector<std::pair<double, double>> errorsAbove(double level) const;
  // Also tells, by a new structure revision, that a constraint was let go.
  SolverStatus checkSolution();
  std::optional<ConstraintId> brokenRequiredConstraint() const;
  std::uint64_t structureRevision() const { return revision_ + solver_.structureRevision(); }
  // Counts the times numerical trouble rebuilt the solver's tableau or let a
  // record go, as solver::Solver::rebuildCount does.
  std::uint64_t troubleCount() const { return lost_ + solver_.rebuildCount(); }

private:
  enum class Place {
    unplaced,
    solver,
    // Folded: ties the variable `tied`.
    link,
    // Over no free variable once what is folded is substituted: a required
    // one holds, an optional one's error is a constant of its level.
    settled,
  };
  struct Record {
    Record(Constraint given, double initial) : definition(std::move(given)), constant(initial) {}

    Constraint definition;
    double constant;  // replaces the definition's
    Place place = Place::unplaced;
    // Edited on its own once: kept out of the aliases from then on.
    bool staysInSolver = false;
    // The solver's copy, while placed there, or until it is taken out, and
    // what the aliases add to its constant there.
    std::optional<ConstraintId> inner;
    double shift = 0;
    Variable tied;
    // The last pass that touched the record.
    std::uint64_t touchedIn = 0;
  };
  // A constraint over the aliases' roots.
  struct Form {
    solver::Terms terms;
    double constant = 0;
    double shift = 0;      // what the aliases add to the record's constant
    double magnitude = 0;  // the largest number the constant came from
  };
  // One change of structure: the records it takes back and places again.
  struct Pass {
    explicit Pass(std::uint64_t serial) : number(serial) {}

    // Marks the records this pass has touched.
    std::uint64_t number;
    std::vector<std::uint64_t> toPlace;
    std::vector<std::uint64_t> toSolver;
    std::vector<std::uint64_t> touched;
    std::vector<Variable> changed;
    // A pass that places again what held before goes on past a record that
    // no longer goes in (numerical trouble), which is lost.
    bool keepsGoing = false;
    std::optional<std::pair<std::uint64_t, SolverStatus>> failure;
  };

  // The record's constraint with `constant`, over the roots.
  Form formOf(const Record& record, double constant) const;
  Result<ConstraintId, SolverStatus> add(Constraint constraint, bool edited);
  bool folds(const Record& record, const Form& form) const;
  void noteUses(std::uint64_t id, const Record& record);
  void dropUses(std::uint64_t id, const Record& record);

  Pass startPass() { return Pass(++passes_); }
  // Notes that the pass touched the record, once.
  static void touch(Pass& pass, std::uint64_t id, Record& record);
  // Takes a record back from where it is placed, with what depends on that.
  void pull(Pass& pass, std::uint64_t id);
  // The variables whose alias changed: with `unlinked`, what was folded with
  // their help is pulled too; what the solver holds over them is re-placed.
  void takeChanges(Pass& pass, bool unlinked);
  // Places the record outside the solver when it can go there now (folded
  // or settled); true when it is outside.
  bool placeOutside(Pass& pass, std::uint64_t id);
  void fold(Pass& pass, std::uint64_t id, const Form& form);
  // Settles a record over no free variable; false when a required one does not hold.
  bool settle(std::uint64_t id, const Form& form);
  struct FoldedEdit {
    std::size_t index;
    std::uint64_t id;
    double old;
    double constant;
  };
  // Edits of folded constraints in one pass; when one breaks the set, one
  // pass each, in order.
  void setFoldedConstants(const std::vector<FoldedEdit>& edits, std::vector<SolverStatus>& statuses);
  // A settled record's new constant, or the old one kept when the new breaks it.
  SolverStatus resettle(std::uint64_t id, double constant);
  void fail(Pass& pass, std::uint64_t id, SolverStatus status);
  void forget(std::uint64_t id);
  void lose(std::uint64_t id);
  // Settles the record, or puts it into the solver, as its form is.
  SolverStatus placeAlone(std::uint64_t id, Form form);
  // Places what was pulled, then what the solver must take again.
  void run(Pass& pass);
  void takeOutOfSolver(Record& record);
  // After a failed pass: the touched records, with their constants put back
  // and `dropped` forgotten, are placed as before (which always goes).
  void restore(const Pass& failed, std::optional<std::uint64_t> dropped);

  solver::Solver solver_;
  VariableAliases aliases_;
  std::unordered_map<std::uint64_t, Record> records_;
  // The records over each variable.
  solver::VariableMap<RecordIdList> uses_;
  std::unordered_map<std::uint64_t, std::uint64_t> byInner_;
  // The optional records by level, strongest first.
  std::map<double, RecordIdList, std::greater<>> optionalByLevel_;
  std::uint64_t nextId_ = 1;
  std::uint64_t passes_ = 0;
  std::uint64_t revision_ = 0;
  std::uint64_t lost_ = 0;         // records let go
  std::uint64_t lostAtCheck_ = 0;  // of those, the ones the last check told of
};

}  // namespace platform
