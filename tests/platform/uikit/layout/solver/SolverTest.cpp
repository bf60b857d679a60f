/*
 * Checks the Solver's public behaviour: required constraints hold exactly, optional ones are
 * settled level by level with a weighted sum inside each level, and constraints and edit variables
 * can be added, edited and removed. Each test builds its own Solver, adds constraints through the
 * add helper below and reads results with valueOf. Refusals come back as SolverStatus values, and
 * after any refusal the earlier solution must stand unchanged. The last tests compare editing a
 * constant against a fresh build, and one run against another.
 */
#include "platform/uikit/layout/solver/Solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace platform::solver {
namespace {

// Three optional levels shared by the tests; any higher level wins outright over every lower one.
constexpr Strength strong{750.0};
constexpr Strength medium{500.0};
constexpr Strength weak{250.0};

// Turns a refused constraint into a test failure that prints the described error, and returns a
// default ConstraintId so the test can go on. Tests that expect a refusal call addConstraint
// directly.
ConstraintId add(Solver& solver, const Constraint& constraint) {
  auto added = solver.addConstraint(constraint);
  EXPECT_TRUE(added.isSuccess()) << describe(added.error());
  return added.isSuccess() ? added.value() : ConstraintId{};
}

TEST(SolverTest, RequiredEqualitiesAndInequalitiesHoldExactly) {
  Solver solver;
  Variable left, width, right;
  add(solver, Constraint(right, Relation::equal, left + width));
  add(solver, Constraint(left, Relation::equal, 20.0));
  add(solver, Constraint(width, Relation::greaterThanOrEqual, 100.0));
  add(solver, Constraint(right, Relation::lessThanOrEqual, 300.0));
  // right = left + width with left at 20 and right at most 300 caps width at 280, so the weak pull
  // towards 500 stops there.
  add(solver, Constraint(width, Relation::equal, 500.0, weak));

  EXPECT_DOUBLE_EQ(solver.valueOf(left), 20.0);
  EXPECT_DOUBLE_EQ(solver.valueOf(width), 280.0);
  EXPECT_DOUBLE_EQ(solver.valueOf(right), 300.0);
}

TEST(SolverTest, AnUnknownVariableReadsZero) {
  Solver solver;
  // A default-constructed Variable that no constraint mentions still reads 0 rather than failing.
  EXPECT_EQ(solver.valueOf(Variable()), 0.0);
}

// A weighted sum would let enough weak errors outweigh a strong one; the
// levels here are lexicographic, so the stronger level wins at any weight.
TEST(SolverTest, AStrongerLevelIsNeverTradedForWeakerOnes) {
  Solver solver;
  Variable x;
  add(solver, Constraint(x, Relation::equal, 0.0, Strength{999.0}));
  // A weight of 1e9 on this level and on level 1 cannot outweigh the single constraint at level
  // 999.
  add(solver, Constraint(x, Relation::equal, 10.0, Strength{998.0, 1e9}));
  add(solver, Constraint(x, Relation::equal, 10.0, Strength{1.0, 1e9}));
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 0.0);
}

TEST(SolverTest, WithinALevelTheWeightedSumDecides) {
  Solver solver;
  Variable x;
  add(solver, Constraint(x, Relation::equal, 0.0, Strength{500.0, 1.0}));
  // At x = 10 the error costs 10 × 1 = 10; at x = 0 it would cost 10 × 3 = 30, so x goes to 10.
  add(solver, Constraint(x, Relation::equal, 10.0, Strength{500.0, 3.0}));
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 10.0);

  // Two unit errors at one level outweigh one: the sum, not the largest error.
  Solver sum;
  Variable a, b;
  // With a = b = t the medium errors are |t|, |t| and |30 − t|. Their sum is smallest at t = 0
  // (30, against 60 at t = 30), while the largest error would be smallest at t = 15.
  add(sum, Constraint(a, Relation::equal, b));
  add(sum, Constraint(a, Relation::equal, 0.0, medium));
  add(sum, Constraint(b, Relation::equal, 0.0, medium));
  add(sum, Constraint(a, Relation::equal, 30.0, medium));
  EXPECT_DOUBLE_EQ(sum.valueOf(a), 0.0);
}

TEST(SolverTest, TheNextLevelSettlesWhatStrongerLevelsLeaveOpen) {
  Solver solver;
  Variable x, y;
  add(solver, Constraint(x + y, Relation::equal, 100.0, strong));
  add(solver, Constraint(x, Relation::equal, 30.0, medium));
  // The strong sum leaves one degree of freedom, the medium pull sets x to 30, and the weak y = 0
  // is left with an error of 70.
  add(solver, Constraint(y, Relation::equal, 0.0, weak));
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 30.0);
  EXPECT_DOUBLE_EQ(solver.valueOf(y), 70.0);
}

TEST(SolverTest, OptionalInequalitiesGiveWayOnlyToStrongerConstraints) {
  Solver solver;
  Variable height;
  add(solver, Constraint(height, Relation::lessThanOrEqual, 40.0, Strength{250.0}));
  add(solver, Constraint(height, Relation::greaterThanOrEqual, 60.0, Strength{750.0}));
  EXPECT_DOUBLE_EQ(solver.valueOf(height), 60.0);

  // A required cap beats the strong lower bound; removing it brings back the strong answer of 60.
  const ConstraintId cap = add(solver, Constraint(height, Relation::lessThanOrEqual, 50.0));
  EXPECT_DOUBLE_EQ(solver.valueOf(height), 50.0);
  EXPECT_EQ(solver.removeConstraint(cap), SolverStatus::ok);
  EXPECT_DOUBLE_EQ(solver.valueOf(height), 60.0);
}

TEST(SolverTest, RemovingAConstraintRestoresTheWeakerSolution) {
  Solver solver;
  Variable x;
  add(solver, Constraint(x, Relation::equal, 5.0, weak));
  const ConstraintId pin = add(solver, Constraint(x, Relation::equal, 40.0, strong));
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 40.0);
  EXPECT_EQ(solver.removeConstraint(pin), SolverStatus::ok);
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 5.0);
  // A removed id is no longer known, so a second removal reports unknownConstraint.
  EXPECT_EQ(solver.removeConstraint(pin), SolverStatus::unknownConstraint);
  EXPECT_FALSE(solver.hasConstraint(pin));
}

TEST(SolverTest, EditVariablesFollowSuggestions) {
  Solver solver;
  Variable top, height, bottom;
  add(solver, Constraint(bottom, Relation::equal, top + height));
  add(solver, Constraint(height, Relation::equal, 200.0));
  add(solver, Constraint(top, Relation::greaterThanOrEqual, 0.0));
  add(solver, Constraint(bottom, Relation::lessThanOrEqual, 800.0));
  ASSERT_EQ(solver.addEditVariable(top, strong), SolverStatus::ok);

  for (double suggested : {100.0, 400.0, 700.0, -50.0, 600.0}) {
    ASSERT_EQ(solver.suggestValue(top, suggested), SolverStatus::ok);
    // top ≥ 0, and bottom = top + 200 ≤ 800 gives top ≤ 600, so −50 clamps to 0 and 700 to 600.
    const double expected = std::min(std::max(suggested, 0.0), 600.0);
    EXPECT_DOUBLE_EQ(solver.valueOf(top), expected) << "suggested " << suggested;
    EXPECT_DOUBLE_EQ(solver.valueOf(bottom), expected + 200.0);
  }

  EXPECT_EQ(solver.addEditVariable(top, weak), SolverStatus::duplicateEditVariable);
  // Edit variables must be optional; a required strength is refused before height is registered,
  // so the next suggestion finds no edit variable.
  EXPECT_EQ(solver.addEditVariable(height, Strength::required()), SolverStatus::requiredEditStrength);
  EXPECT_EQ(solver.suggestValue(height, 1.0), SolverStatus::unknownEditVariable);
  EXPECT_EQ(solver.removeEditVariable(top), SolverStatus::ok);
  EXPECT_FALSE(solver.hasEditVariable(top));
  EXPECT_EQ(solver.removeEditVariable(top), SolverStatus::unknownEditVariable);
}

TEST(SolverTest, ARequiredConstraintsConstantCanBeEditedInPlace) {
  Solver solver;
  Variable top, bottom;
  add(solver, Constraint(bottom, Relation::equal, top + 100.0));
  add(solver, Constraint(bottom, Relation::lessThanOrEqual, 500.0));
  const ConstraintId pin = add(solver, Constraint(top, Relation::equal, 10.0));

  // The constant belongs to the form lhs − rhs = 0: top − 10 becomes top − 250, and bottom = 350
  // still meets its cap of 500.
  ASSERT_EQ(solver.setConstant(pin, -250.0), SolverStatus::ok);  // top - 250 = 0
  EXPECT_DOUBLE_EQ(solver.valueOf(top), 250.0);
  EXPECT_DOUBLE_EQ(solver.valueOf(bottom), 350.0);
}

// Unsatisfiable required sets: the offending constraint is refused with a
// status, the solver keeps what it had and goes on solving.
TEST(SolverTest, AConflictingRequiredConstraintIsRefusedAndTheRestStays) {
  struct Case {
    const char* name;
    Relation relation;
    double value;
  };
  // Each case falls outside the required range 10 ≤ x ≤ 20, one per relation.
  for (const Case& each : {Case{"equality", Relation::equal, 30.0}, Case{"upper bound", Relation::lessThanOrEqual, 5.0},
                           Case{"lower bound", Relation::greaterThanOrEqual, 80.0}}) {
    SCOPED_TRACE(each.name);
    Solver solver;
    Variable x, y;
    add(solver, Constraint(x, Relation::greaterThanOrEqual, 10.0));
    add(solver, Constraint(x, Relation::lessThanOrEqual, 20.0));
    add(solver, Constraint(y, Relation::equal, x * 2.0));
    add(solver, Constraint(x, Relation::equal, 15.0, weak));

    const auto refused = solver.addConstraint(Constraint(x, each.relation, each.value));
    ASSERT_TRUE(refused.isFailure());
    EXPECT_EQ(refused.error(), SolverStatus::unsatisfiable);
    EXPECT_DOUBLE_EQ(solver.valueOf(x), 15.0);
    EXPECT_DOUBLE_EQ(solver.valueOf(y), 30.0);

    add(solver, Constraint(x, Relation::equal, 12.0, strong));
    EXPECT_DOUBLE_EQ(solver.valueOf(y), 24.0);
    // Four constraints before the refusal plus the strong one; the refused constraint is not
    // counted.
    EXPECT_EQ(solver.constraintCount(), 5u);
  }
}

TEST(SolverTest, AnEditThatBreaksTheRequiredSetIsUndone) {
  Solver solver;
  Variable x;
  add(solver, Constraint(x, Relation::lessThanOrEqual, 100.0));
  const ConstraintId floor = add(solver, Constraint(x, Relation::greaterThanOrEqual, 20.0));
  add(solver, Constraint(x, Relation::equal, 0.0, weak));
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 20.0);

  // x ≥ 150 contradicts x ≤ 100, so the edit is rolled back and x stays at 20.
  EXPECT_EQ(solver.setConstant(floor, -150.0), SolverStatus::unsatisfiable);  // x >= 150
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 20.0);
  EXPECT_EQ(solver.setConstant(floor, -60.0), SolverStatus::ok);
  // The weak pull towards 0 presses x down onto the new floor.
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 60.0);
}

// Two identical required equalities: the second one is redundant, and
// moving either apart from the other is a contradiction.
TEST(SolverTest, EditingOneOfTwoIdenticalRequiredEqualitiesApartIsRefused) {
  Solver solver;
  Variable width;
  const ConstraintId first = add(solver, Constraint(width, Relation::equal, 44.0));
  const ConstraintId second = add(solver, Constraint(width, Relation::equal, 44.0));
  // Whichever copy is edited, the other still holds width at 44.
  EXPECT_EQ(solver.setConstant(second, -50.0), SolverStatus::unsatisfiable);
  EXPECT_EQ(solver.setConstant(first, -50.0), SolverStatus::unsatisfiable);
  EXPECT_DOUBLE_EQ(solver.valueOf(width), 44.0);

  EXPECT_EQ(solver.removeConstraint(first), SolverStatus::ok);
  // With only one copy left, the edit is free to move width.
  EXPECT_EQ(solver.setConstant(second, -50.0), SolverStatus::ok);
  EXPECT_DOUBLE_EQ(solver.valueOf(width), 50.0);
}

TEST(SolverTest, NonFiniteInputIsRefused) {
  Solver solver;
  Variable x;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // A NaN coefficient, an infinite constant, a NaN level and a zero weight are each refused.
  EXPECT_EQ(solver.addConstraint(Constraint(x * nan, Relation::equal, 1.0)).error(), SolverStatus::invalidInput);
  EXPECT_EQ(solver.addConstraint(Constraint(x, Relation::equal, infinity)).error(), SolverStatus::invalidInput);
  EXPECT_EQ(solver.addConstraint(Constraint(x, Relation::equal, 1.0, Strength{nan})).error(),
            SolverStatus::invalidInput);
  EXPECT_EQ(solver.addConstraint(Constraint(x, Relation::equal, 1.0, Strength{5.0, 0.0})).error(),
            SolverStatus::invalidInput);
  const ConstraintId pin = add(solver, Constraint(x, Relation::equal, 3.0));
  EXPECT_EQ(solver.setConstant(pin, nan), SolverStatus::invalidInput);
  // A fresh variable can still become an edit variable after the refusals, and x keeps its
  // required value.
  ASSERT_EQ(solver.addEditVariable(Variable(), weak), SolverStatus::ok);
  EXPECT_DOUBLE_EQ(solver.valueOf(x), 3.0);
}

// Views along a line squeezed between two ends: the widths give way weakest
// level first, cheapest first within a level (distinct weights make the
// optimum unique). Moving the end by editing its constant, through
// compressions and releases, must land where a fresh build lands.
struct SqueezedLine {
  // Forty views chained with 8-unit gaps between start and finish. Each width is at least 10 and
  // prefers 30 + index % 7 at levels 500, 499 and 498 in turn, with weights that differ for every
  // view. The preferred layout needs 40 × 30 + 115 + 39 × 8 = 1627 and the tightest needs 400 +
  // 312 = 712. The lengths tested, 850 to 1750, therefore run from heavy compression to full
  // release.
  explicit SqueezedLine(double length) {
    add(solver, Constraint(start, Relation::equal, 0.0));
    // Kept so the test can move finish by editing this constraint's constant.
    end = add(solver, Constraint(finish, Relation::equal, length));
    for (int index = 0; index < 40; ++index) {
      Variable left, width;
      add(solver,
          Constraint(left, Relation::equal, index == 0 ? Expression(start) : lefts.back() + widths.back() + 8.0));
      add(solver, Constraint(width, Relation::greaterThanOrEqual, 10.0));
      add(solver,
          Constraint(width, Relation::equal, 30.0 + index % 7, Strength{500.0 - index % 3, 1.0 + 0.01 * index}));
      lefts.push_back(left);
      widths.push_back(width);
    }
    add(solver, Constraint(lefts.back() + widths.back(), Relation::lessThanOrEqual, finish));
  }

  Solver solver;
  Variable start, finish;
  std::vector<Variable> lefts, widths;
  ConstraintId end;
};

TEST(SolverTest, EditedConstantsEqualARebuild) {
  SqueezedLine edited(1200.0);
  for (int step = 0; step < 30; ++step) {
    // A sine sweep moves the length up and down, so widths are squeezed and released again across
    // the steps.
    const double length = 1300.0 + 450.0 * std::sin(step * 0.7);
    // The constant is the negated length, following the lhs − rhs form of finish = length.
    ASSERT_EQ(edited.solver.setConstant(edited.end, -length), SolverStatus::ok);
    SqueezedLine rebuilt(length);
    for (std::size_t index = 0; index < edited.widths.size(); ++index) {
      // The weights make the optimum unique, so edited and rebuilt widths must agree closely, not
      // just give the same total error.
      ASSERT_NEAR(edited.solver.valueOf(edited.widths[index]), rebuilt.solver.valueOf(rebuilt.widths[index]), 1e-9)
          << "step " << step << " width " << index;
    }
  }
}

// The error each level holds follows an edited constant, whichever of the
// constraint's errors is basic.
TEST(SolverTest, ErrorsAboveALevelFollowEditedConstants) {
  for (const double wanted : {4.0, 16.0}) {
    SCOPED_TRACE(wanted);
    Solver solver;
    Variable x;
    const ConstraintId pull = add(solver, Constraint(x, Relation::equal, 0.0, weak));
    add(solver, Constraint(x, Relation::equal, 10.0, medium));
    // wanted of 4 and 16 lie on either side of 10, so each run leaves a different one of the weak
    // constraint's two error terms carrying the error.
    ASSERT_EQ(solver.setConstant(pull, -wanted), SolverStatus::ok);  // x = wanted, weakly
    EXPECT_DOUBLE_EQ(solver.valueOf(x), 10.0);
    // Two entries come back, one per optional level here. The first reads 0 and the second the
    // weak error, which is 6 in both runs.
    const auto errors = solver.errorsAbove(0.0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_DOUBLE_EQ(errors[0].second, 0.0);
    EXPECT_DOUBLE_EQ(errors[1].second, std::fabs(10.0 - wanted));
  }
}

// An underdetermined system still gets one answer, the same every time.
TEST(SolverTest, TheSameCallsGiveTheSameSolution) {
  // Five chained equalities over six variables leave one degree of freedom, and the medium bounds
  // leave many optima. Two separate builds must still return exactly equal values.
  auto solve = [] {
    Solver solver;
    std::vector<Variable> variables(6);
    for (std::size_t index = 0; index + 1 < variables.size(); ++index) {
      add(solver, Constraint(variables[index] + variables[index + 1], Relation::equal, 10.0 * double(index + 1)));
      add(solver, Constraint(variables[index], Relation::greaterThanOrEqual, 0.0, medium));
    }
    std::vector<double> values;
    for (Variable variable : variables) {
      values.push_back(solver.valueOf(variable));
    }
    return values;
  };
  EXPECT_EQ(solve(), solve());
}

}  // namespace
}  // namespace platform::solver
