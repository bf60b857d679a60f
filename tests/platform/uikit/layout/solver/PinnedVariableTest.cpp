#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"
#include "tests/platform/uikit/layout/solver/HardSystems.h"

// Whether a variable is pinned above a level is read off the solution,
// without probing: where the solver says so, a pull at that level, either
// way, must not move it.
namespace platform::solver {
namespace {

using testing::HardScript;
using testing::HardScriptShape;

TEST(PinnedVariableTest, APinnedVariableDoesNotMoveUnderAPullAtTheLevel) {
  int pinned = 0;
  for (const bool fractional : {false, true}) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
      std::mt19937 random(seed);
      const HardScript script = testing::generateHardScript(
          random, HardScriptShape{.maximumVariables = 12, .fractionalCoefficients = fractional});
      Solver solver;
      std::vector<Variable> variables(std::size_t(script.variableCount));
      for (const auto& constraint : script.constraints) {
        Terms terms;
        for (const auto& [factor, variable] : constraint.terms) {
          terms.push_back({variables[std::size_t(variable)], factor.value()});
        }
        (void)solver.addConstraint(
            Constraint(Expression(terms, constraint.constant.value()), constraint.relation, constraint.strength));
      }
      for (const double level : {600.0, 300.0, 100.0}) {
        for (std::size_t index = 0; index < variables.size(); ++index) {
          const Variable variable = variables[index];
          if (!solver.isPinnedAbove(variable, level)) {
            continue;
          }
          ++pinned;
          const double value = solver.valueOf(variable);
          const double tolerance = 1e-6 * std::max(1.0, std::fabs(value));
          const auto pull = solver.addConstraint(Constraint(variable, Relation::equal, value + 1, Strength{level}));
          ASSERT_TRUE(pull.isSuccess());
          EXPECT_NEAR(solver.valueOf(variable), value, tolerance)
              << "seed " << seed << " variable " << index << " level " << level;
          ASSERT_EQ(solver.setConstant(pull.value(), -(value - 1)), SolverStatus::ok);
          EXPECT_NEAR(solver.valueOf(variable), value, tolerance)
              << "seed " << seed << " variable " << index << " level " << level;
          ASSERT_EQ(solver.removeConstraint(pull.value()), SolverStatus::ok);
        }
      }
    }
  }
  // The systems pin enough variables for the check to mean something.
  EXPECT_GT(pinned, 100);
}

}  // namespace
}  // namespace platform::solver
