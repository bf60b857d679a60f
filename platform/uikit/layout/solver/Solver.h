#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/swift/Result.h"
#include "platform/uikit/layout/solver/Constraint.h"
#include "platform/uikit/layout/solver/ConstraintId.h"
#include "platform/uikit/layout/solver/InfeasibleRows.h"
#include "platform/uikit/layout/solver/Objective.h"
#include "platform/uikit/layout/solver/SolverStatus.h"
#include "platform/uikit/layout/solver/Symbol.h"
#include "platform/uikit/layout/solver/Tableau.h"
#include "platform/uikit/layout/solver/Variable.h"

namespace platform::solver {

// An incremental Cassowary-style solver for linear equalities and
// inequalities with required and optional strengths. Constraints come and go
// one at a time and the solution is re-optimised after each change; changing
// a constraint's constant (or suggesting a value for an edit variable) keeps
// the tableau and re-optimises with the dual simplex, which is what makes
// re-solving every animation frame cheap.
//
// Optional strengths are lexicographic (see Strength). Pivot choices follow
// symbol creation order, so the same calls always give the same solution.
// A required constraint that cannot hold is refused with a status, never by
// aborting; the solver then keeps the system it had. Every call does a
// bounded number of pivots; one that runs out of them (numerical trouble)
// answers `internalError` and leaves a tableau built afresh from the
// constraints the solver holds, so later calls start clean. Rounding can
// still leave a solution that breaks a required constraint on a hard
// system: `checkSolution` finds that before the values are used.
//
// Not thread-safe: one thread owns a solver. It holds no reference to
// anything outside itself.
class Solver {
public:
  Solver() = default;
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // By value: the solver keeps the constraint, to check solutions against and
  // to rebuild from, so a temporary moves in without a copy.
  Result<ConstraintId, SolverStatus> addConstraint(Constraint constraint);
  SolverStatus removeConstraint(ConstraintId id);
  bool hasConstraint(ConstraintId id) const { return constraints_.contains(id.value); }
  std::size_t constraintCount() const { return constraints_.size(); }
  // Replaces the constant of the constraint's expression.
  SolverStatus setConstant(ConstraintId id, double constant);

  // An edit variable follows suggested values at an optional strength.
  SolverStatus addEditVariable(Variable variable, Strength strength);
  SolverStatus removeEditVariable(Variable variable);
  bool hasEditVariable(Variable variable) const { return edits_.contains(variable); }
  SolverStatus suggestValue(Variable variable, double value);

  // The variable's value in the current solution; 0 for a variable the
  // solver has never seen.
  double valueOf(Variable variable) const;
  // The summed weighted error of the current solution's optional
  // constraints at each level stronger than `level`, strongest first (the
  // level, then the error: zero where they all hold).
  std::vector<std::pair<double, double>> errorsAbove(double level) const { return objective_.valuesAbove(level); }
  // Checks the solution against every required constraint held. One that
  // it breaks beyond rounding (numerical trouble) makes the solver build its
  // tableau afresh, unless nothing changed since the last rebuild, and check
  // again: `ok`, or `internalError` when the solution still breaks one and
  // must not be used. A rebuild may let go of constraints that no longer go
  // in (see hasConstraint). Costs a pass over every required constraint's
  // terms: callers check once per batch of changes, before they use values.
  SolverStatus checkSolution();
  // A required constraint held that the solution breaks beyond rounding.
  std::optional<ConstraintId> brokenRequiredConstraint() const;
  // Changes whenever a constraint's row is added, taken out or the tableau
  // rebuilt: what a solution read at the same revision differs by is edited
  // constants (and the dual simplex repairing them).
  std::uint64_t structureRevision() const { return structureRevision_; }

private:
  struct ConstraintRecord {
    // As given; `constant` replaces its expression's constant.
    Constraint definition;
    double constant;
    // The marker is the symbol the constraint alone owns (its slack, dummy or
    // positive error); `markerCoefficient` is its coefficient in the row the
    // constraint was built into, before any sign change.
    Symbol marker;
    double markerCoefficient;
    // The second error symbol of an optional constraint, if any.
    Symbol other;
  };

  Symbol makeSymbol(SymbolKind kind);
  Symbol symbolFor(Variable variable);
  // A constraint's row over the non-basic symbols, and the largest number
  // its constant was worked out from: what rounding noise in it scales with.
  struct NewRow {
    Row row;
    double magnitude;
  };
  NewRow makeRow(const Constraint& constraint, ConstraintRecord& record);
  Symbol chooseSubject(const Row& row, const ConstraintRecord& record) const;
  // Builds the constraint into the tableau and re-optimises; on failure the
  // constraint's row is taken back.
  SolverStatus insert(const Constraint& constraint, ConstraintRecord& record);
  bool addWithArtificialVariable(Row row, double magnitude);
  // Builds a new tableau from the constraints held, in the order they came.
  // A constraint that no longer goes in is forgotten; answers whether all went in.
  bool rebuild();

  // Minimises the given objective rows, strongest first.
  SolverStatus optimize(const std::vector<Row*>& objective);
  // Restores feasibility of rows made negative while keeping optimality.
  SolverStatus dualOptimize();
  void pivot(Symbol leaving, Symbol entering);
  Symbol enteringSymbol(const std::vector<Row*>& objective) const;
  Symbol leavingSymbol(Symbol entering) const;
  Symbol dualEnteringSymbol(const Row& row) const;
  Symbol markerLeavingSymbol(Symbol marker) const;
  void noteIfInfeasible(Symbol basic, const Row& row);
  // Moves the constant of a constraint by shifting its marker (see setConstant).
  enum class Shift {
    plain,
    // A required equality's row moved and another symbol took it up.
    repivoted,
    // A required equality can no longer hold.
    contradiction,
  };
  Shift shiftMarker(Symbol marker, double shift);
  bool takeUpDummy(Symbol dummy);
  void removeErrorEffects(const ConstraintRecord& record);
  // Takes back the row a constraint added, leaving the system as it was
  // before: the symbol's row is made basic in it, then dropped.
  void dropRowOf(Symbol marker);
  void dropConstraint(const ConstraintRecord& record);
  std::size_t iterationLimit() const;

  Tableau tableau_;
  Objective objective_;
  Row* artificial_ = nullptr;
  InfeasibleRows infeasible_;
  std::vector<Symbol> movedDummies_;  // scratch for shiftMarker
  std::unordered_map<std::uint64_t, ConstraintRecord> constraints_;
  std::unordered_map<Variable, Symbol> variables_;
  struct Edit {
    ConstraintId constraint;
  };
  std::unordered_map<Variable, Edit> edits_;
  std::uint32_t nextSymbolId_ = 0;
  std::uint64_t nextConstraintId_ = 1;
  std::uint64_t structureRevision_ = 0;
  std::uint64_t rebuiltRevision_ = UINT64_MAX;  // the structure revision a rebuild left
};

}  // namespace platform::solver
