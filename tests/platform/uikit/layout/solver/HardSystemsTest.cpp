#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/uikit/layout/solver/Solver.h"
#include "tests/platform/uikit/layout/solver/HardSystems.h"

// Scripts from the hard-system generator that once went wrong: a call that
// ran for minutes, calls that kept failing after one internal error,
// feasible constraints refused over rounding noise.
namespace platform::solver {
namespace {

using testing::HardScript;
using testing::HardScriptShape;
using testing::PlayedScript;

// Eighty variables, an edit after almost every step, stays first.
constexpr HardScriptShape editEveryStep{80, 4, 1, true};

HardScript scriptFor(unsigned seed, const HardScriptShape& shape) {
  std::mt19937 random(seed);
  return testing::generateHardScript(random, shape);
}

// The dual simplex queued a row each time a pivot touched it, and scanned
// the whole queue per pivot: one call here ran for minutes.
TEST(HardSystemsTest, AScriptThatOnceFrozeAnswersEveryCall) {
  const PlayedScript played = testing::play(scriptFor(4, editEveryStep));
  for (std::size_t step = 0; step < played.statuses.size(); ++step) {
    EXPECT_EQ(played.statuses[step], SolverStatus::ok) << "step " << step;
  }
  EXPECT_LT(played.worstRequiredResidual, 1e-6);
}

// One internal error used to leave a tableau that failed every later call.
TEST(HardSystemsTest, CallsAfterAnInternalErrorWorkAgain) {
  const HardScript script = scriptFor(839, editEveryStep);
  const PlayedScript played = testing::play(script);
  const auto firstError = std::find(played.statuses.begin(), played.statuses.end(), SolverStatus::internalError);
  ASSERT_NE(firstError, played.statuses.end()) << "the script no longer reaches an internal error";
  std::size_t later = 0;
  for (auto status = firstError + 1; status != played.statuses.end(); ++status, ++later) {
    EXPECT_EQ(*status, SolverStatus::ok) << "step " << (status - played.statuses.begin());
  }
  EXPECT_GT(later, 5u);
  EXPECT_LT(played.worstRequiredResidual, 1e-6);
}

// Every script is feasible, so a contradiction claimed is rounding the
// solver failed to check; each call that answers ok keeps every required
// constraint. Rounding may still make a call give up (internalError) on
// these, the hardest kind, but rarely: the solver used to give up on one
// script in sixteen and call one in sixty-five unsatisfiable.
TEST(HardSystemsTest, FeasibleHardScriptsAreNotCalledUnsatisfiable) {
  std::mt19937 random(20261213);
  std::size_t gaveUp = 0;
  constexpr std::size_t scripts = 600;
  for (std::size_t index = 0; index < scripts; ++index) {
    const PlayedScript played = testing::play(testing::generateHardScript(random, {80, 4, 1, true, 3}));
    EXPECT_EQ(std::count(played.statuses.begin(), played.statuses.end(), SolverStatus::unsatisfiable), 0)
        << "script " << index;
    EXPECT_LT(played.worstRequiredResidual, 1e-6) << "script " << index;
    gaveUp += std::count(played.statuses.begin(), played.statuses.end(), SolverStatus::internalError) > 0 ? 1 : 0;
  }
  EXPECT_LT(gaveUp, scripts / 50);
}

// A copy of a required equality scaled by 1/10: with large constants its
// row cancels to a noise constant above the absolute tolerance, which read
// as a contradiction.
TEST(HardSystemsTest, AScaledCopyOfALargeEqualityIsAccepted) {
  for (int step = 1; step <= 200; ++step) {
    SCOPED_TRACE(step);
    Solver solver;
    Variable x, y;
    const double large = 12345.678 * step * 1000;
    ASSERT_TRUE(solver.addConstraint(Constraint(x * (1.0 / 3) + y * 7.0, Relation::equal, large)).isSuccess());
    ASSERT_TRUE(solver.addConstraint(Constraint(y, Relation::equal, 0.1 * step, Strength{250.0})).isSuccess());
    const auto copy = solver.addConstraint(Constraint(x * (0.1 / 3) + y * 0.7, Relation::equal, large * 0.1));
    ASSERT_TRUE(copy.isSuccess()) << describe(copy.error());
    EXPECT_NEAR(solver.valueOf(y), 0.1 * step, 1e-9);
    EXPECT_NEAR(solver.valueOf(x) / 3 + solver.valueOf(y) * 7, large, 1e-9 * large);
  }
}

}  // namespace
}  // namespace platform::solver
