#include "tests/platform/uikit/layout/solver/HardSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/uikit/layout/solver/Solver.h"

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

// Scripts where rounding once beat even a fresh tableau: the call gave up
// with an internal error, and in these every later call failed too.
TEST(HardSystemsTest, ScriptsThatOnceGaveUpAnswerEveryCall) {
  for (unsigned seed : {45u, 672u, 713u, 735u, 839u}) {
    const PlayedScript played = testing::play(scriptFor(seed, editEveryStep));
    for (std::size_t step = 0; step < played.statuses.size(); ++step) {
      EXPECT_EQ(played.statuses[step], SolverStatus::ok) << "seed " << seed << " step " << step;
    }
    EXPECT_LT(played.worstRequiredResidual, 1e-6) << "seed " << seed;
  }
}

// Every script is feasible, so every call must succeed: a contradiction
// claimed or a call given up is rounding the solver did not get past. Each
// call that answers ok keeps every required constraint. The hardest kind,
// stays added first or last, fractional or whole coefficients.
TEST(HardSystemsTest, FeasibleHardScriptsAnswerEveryCall) {
  struct Kind {
    const char* name;
    HardScriptShape shape;
    std::size_t scripts;
  };
  const Kind kinds[] = {
      {"fractional, stays first", {80, 4, 1, true, 3, true}, 400},
      {"fractional, stays last", {80, 4, 1, false, 3, true}, 200},
      {"whole, stays first", {80, 4, 1, true, 3, false}, 100},
  };
  for (const Kind& kind : kinds) {
    std::mt19937 random(20261213);
    for (std::size_t index = 0; index < kind.scripts; ++index) {
      const PlayedScript played = testing::play(testing::generateHardScript(random, kind.shape));
      const auto failed = std::find_if(played.statuses.begin(), played.statuses.end(),
                                       [](SolverStatus status) { return status != SolverStatus::ok; });
      EXPECT_EQ(failed, played.statuses.end())
          << kind.name << ", script " << index << ", step " << (failed - played.statuses.begin()) << ": "
          << (failed != played.statuses.end() ? describe(*failed) : "");
      EXPECT_LT(played.worstRequiredResidual, 1e-6) << kind.name << ", script " << index;
    }
  }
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
