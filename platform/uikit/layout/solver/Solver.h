#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/swift/Result.h"
#include "platform/uikit/layout/solver/Constraint.h"
#include "platform/uikit/layout/solver/ConstraintId.h"
#include "platform/uikit/layout/solver/Objective.h"
#include "platform/uikit/layout/solver/SolverStatus.h"
#include "platform/uikit/layout/solver/Symbol.h"
#include "platform/uikit/layout/solver/SymbolQueue.h"
#include "platform/uikit/layout/solver/Tableau.h"
#include "platform/uikit/layout/solver/Variable.h"
#include "platform/uikit/layout/solver/VariableMap.h"

namespace platform::solver {

class ExactSimplex;

// An incremental Cassowary-style solver for linear equalities and
// inequalities with required and optional strengths. Constraints come and go
// one at a time and the solution is re-optimised after each change; changing
// a constraint's constant (or suggesting a value for an edit variable) keeps
// the tableau and re-optimises with the dual simplex, which is what makes
// re-solving every animation frame cheap.
//
// Optional strengths are lexicographic (see Strength). Pivot choices follow
// symbol creation order, so the same calls always give the same solution.
// What cancels to rounding is zero, and no pivot is taken on a coefficient
// that is rounding noise beside its row: that keeps fractional coefficients
// from leaving noise the simplex would divide by.
//
// A required constraint that cannot hold is refused with `unsatisfiable`,
// never by aborting, and only when the solver has checked the contradiction
// against the constraints as given (see Contradiction); the solver then
// keeps the system it had. Every call does a bounded number of pivots. One
// that runs out of them, or whose contradiction does not check out
// (rounding, not the constraints), builds the tableau afresh from the
// constraints held, required ones first, and tries again. When rounding
// spoils the fresh tableau too, the rebuild is done in exact fractions
// (ExactSimplex), which takes far longer but cannot be spoilt, and the
// solver goes on in doubles from there; `internalError` is left for a
// rebuild that runs out of pivots.
// `checkSolution` finds a solution that rounding left breaking a required
// constraint before the values are used.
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
  // Whether the variable certainly cannot move without breaking a required
  // constraint or adding error at a level above `level`: its row holds
  // only dummies and slack or error symbols whose rise costs above that
  // level, at an optimum nothing external can improve. False when that
  // takes a probe to tell (a free variable, or one a degenerate vertex
  // holds).
  bool isPinnedAbove(Variable variable, double level) const;
  // The summed weighted error of the current solution's optional
  // constraints at each level stronger than `level`, strongest first (the
  // level, then the error: zero where they all hold).
  std::vector<std::pair<double, double>> errorsAbove(double level) const { return objective_.valuesAbove(level); }
  // Checks the solution against every required constraint held. One that
  // it breaks beyond rounding (numerical trouble) makes the solver build its
  // tableau afresh and check again: `ok`, or `internalError` when the
  // solution still breaks one and must not be used. A rebuild may let go of
  // constraints that no longer go in (see hasConstraint). Costs a pass over
  // every required constraint's terms: callers check once per batch of
  // changes, before they use values.
  SolverStatus checkSolution();
  // A required constraint held that the solution breaks beyond rounding.
  std::optional<ConstraintId> brokenRequiredConstraint() const;
  // Changes whenever a constraint's row is added, taken out or the tableau
  // rebuilt: what a solution read at the same revision differs by is edited
  // constants (and the dual simplex repairing them).
  std::uint64_t structureRevision() const { return structureRevision_; }
  // Counts the tableau's rebuilds (numerical trouble, or a removal that
  // left no optimum): a caller that saw none across its own additions and
  // removals knows the solver holds just what those left it.
  std::uint64_t rebuildCount() const { return rebuilds_; }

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
  // The constraint whose equation alone holds a symbol (its marker, its
  // second error, the artificial variable of its first phase), and the
  // symbol's coefficient there: a tableau row's coefficient of the symbol
  // over this is the constraint's weight in the row.
  struct Owner {
    std::uint64_t constraint = 0;
    double coefficient = 0.0;
  };
  // A constraint a rebuild could not put back, and why.
  struct Forgotten {
    std::uint64_t id;
    ConstraintRecord record;
    SolverStatus status;
    std::optional<Variable> edited;  // the edit variable it served
  };
  struct Rebuilt {
    std::vector<Forgotten> forgotten;
    bool optimal = true;
    bool complete() const { return forgotten.empty() && optimal; }
    // What became of one constraint: ok, or why it was forgotten.
    SolverStatus statusOf(std::uint64_t id) const;
  };

  Symbol makeSymbol(SymbolKind kind);
  // Makes the constraint's marker (and second error) and records them as its own.
  void makeMarkers(std::uint64_t id, ConstraintRecord& record);
  Symbol symbolFor(Variable variable);
  void own(Symbol symbol, std::uint64_t constraint, double coefficient);
  // A constraint's row over the non-basic symbols, turned so its constant is
  // not negative (`orientation` is -1 when it was turned), and the largest
  // number its constant was worked out from: what rounding noise in it
  // scales with.
  struct NewRow {
    Row row;
    double orientation;
    double magnitude;
  };
  NewRow makeRow(std::uint64_t id, ConstraintRecord& record);
  Symbol chooseSubject(const Row& row, const ConstraintRecord& record) const;
  // Builds a constraint held in `constraints_` into the tableau and
  // re-optimises; on failure the constraint's row is taken back.
  SolverStatus insert(std::uint64_t id, ConstraintRecord& record);
  SolverStatus addWithArtificialVariable(NewRow row, std::uint64_t id);
  // Builds a new tableau from the constraints held: the required ones in the
  // order they came, then the optional ones, optimised once at the end. A
  // constraint that does not go in is forgotten. When rounding spoils the
  // fresh tableau too (a constraint forgotten without a proof, no optimum, a
  // required constraint broken), the system is solved in exact fractions
  // instead and the tableau read back into doubles: then only constraints
  // that contradict the others are forgotten.
  Rebuilt rebuild();
  std::vector<std::pair<std::uint64_t, ConstraintRecord>> heldInRebuildOrder() const;
  // Empties the tableau and forgets every constraint, for a rebuild.
  void clear();
  Rebuilt rebuildInDoubles(const std::vector<std::pair<std::uint64_t, ConstraintRecord>>& held);
  Rebuilt rebuildExactly(std::vector<std::pair<std::uint64_t, ConstraintRecord>> held);
  // Makes the constraint's markers and puts its equation into `exact`, its
  // inputs read as the simple fractions they stand for; false when the
  // constraints already in contradict it.
  bool addExactly(ExactSimplex& exact, std::uint64_t id, ConstraintRecord& record);
  std::optional<Variable> forget(std::uint64_t id);

  // Minimises the objective, strongest level first.
  SolverStatus optimize(Objective& objective);
  // Restores feasibility of rows made negative while keeping optimality.
  SolverStatus dualOptimize();
  void pivot(Symbol leaving, Symbol entering);
  // Drops the entering symbol's cells that turn out to be noise.
  Symbol leavingSymbol(Symbol entering);
  // For a row whose basic symbol must move in `direction` (+1 up, -1 down).
  Symbol dualEnteringSymbol(const Row& row, double direction) const;
  Symbol markerLeavingSymbol(Symbol marker) const;
  // Whether a basic symbol's value breaks its bound beyond rounding: a
  // slack or error below zero, a dummy off zero.
  static bool breaksBound(Symbol basic, const Row& row);
  void noteIfInfeasible(Symbol basic, const Row& row);
  // Moves the constant of a constraint by shifting its marker (see setConstant).
  void shiftMarker(Symbol marker, double shift);
  // Shifts the marker and restores an optimal solution.
  SolverStatus settle(Symbol marker, double shift);
  void removeErrorEffects(const ConstraintRecord& record);
  // Takes back the row a constraint added, leaving the system as it was
  // before: the symbol's row is made basic in it, then dropped.
  void dropRowOf(Symbol marker);
  void dropConstraint(const ConstraintRecord& record);
  // Whether the row of `basic` (or, with no basic, a new row read as
  // `0 = row`) weighs the required constraints into a contradiction.
  bool provesContradiction(Symbol basic, const Row& row) const;
  // Whether the required constraints among these, so weighted, contradict
  // each other (see Contradiction).
  bool weighsIntoContradiction(const std::unordered_map<std::uint64_t, double>& weights) const;
  std::size_t iterationLimit() const;

  Tableau tableau_;
  Objective objective_;
  Objective* artificial_ = nullptr;  // the first phase's objective, while it runs
  SymbolQueue infeasible_;
  bool deferOptimizing_ = false;  // while a rebuild inserts
  std::unordered_map<std::uint64_t, ConstraintRecord> constraints_;
  VariableMap<Symbol> variables_;
  std::vector<Owner> owners_;  // per symbol id
  struct Edit {
    ConstraintId constraint;
  };
  std::unordered_map<Variable, Edit> edits_;
  std::uint32_t nextSymbolId_ = 0;
  std::uint64_t nextConstraintId_ = 1;
  std::uint64_t structureRevision_ = 0;
  std::uint64_t rebuilds_ = 0;
  std::uint64_t pivots_ = 0;  // ever taken, to tell whether a call pivoted
};

}  // namespace platform::solver
