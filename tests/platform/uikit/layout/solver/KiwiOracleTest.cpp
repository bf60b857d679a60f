#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"
#include "tests/platform/uikit/layout/solver/HardSystems.h"
#include "tests/support/TestPaths.h"

// Generated systems solved by this solver and by Debian's kiwisolver
// (python3-kiwisolver), compared where kiwi finds the optimum unique; hard
// systems also against an exact check where kiwi fails on them.
namespace platform::solver {
namespace {

struct GeneratedConstraint {
  Relation relation;
  const char* strength;
  double constant;
  double editedConstant;
  std::vector<std::pair<double, int>> terms;  // coefficient, variable index
};

struct GeneratedSystem {
  int variableCount = 0;
  std::vector<GeneratedConstraint> constraints;
};

Strength strengthNamed(const std::string& name) {
  if (name == "strong") {
    return Strength{750.0};
  }
  if (name == "medium") {
    return Strength{500.0};
  }
  if (name == "weak") {
    return Strength{250.0};
  }
  return Strength::required();
}

// Required constraints are triangular (each brings a variable of its own),
// so every choice of constants stays satisfiable and edits never conflict.
// Optional constraints over any variables compete at three levels, and a
// weak pull on each variable makes most optima unique.
GeneratedSystem generate(std::mt19937& random) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto coefficient = [&] { return double(pick(1, 3) * (pick(0, 1) == 0 ? 1 : -1)); };
  const Relation relations[] = {Relation::lessThanOrEqual, Relation::equal, Relation::greaterThanOrEqual};
  const char* strengths[] = {"strong", "medium", "weak"};

  GeneratedSystem system;
  system.variableCount = pick(3, 9);
  for (int owner = 0; owner < system.variableCount; ++owner) {
    if (pick(0, 2) == 0) {
      continue;
    }
    GeneratedConstraint constraint{relations[pick(0, 2)], "required", double(pick(-20, 20)), 0.0, {}};
    constraint.terms.emplace_back(coefficient(), owner);
    for (int extra = pick(0, 2); extra > 0 && owner > 0; --extra) {
      constraint.terms.emplace_back(coefficient(), pick(0, owner - 1));
    }
    system.constraints.push_back(constraint);
  }
  for (int count = pick(2, 8); count > 0; --count) {
    GeneratedConstraint constraint{relations[pick(0, 2)], strengths[pick(0, 2)], double(pick(-20, 20)), 0.0, {}};
    for (int terms = pick(1, 3); terms > 0; --terms) {
      constraint.terms.emplace_back(coefficient(), pick(0, system.variableCount - 1));
    }
    system.constraints.push_back(constraint);
  }
  for (int variable = 0; variable < system.variableCount; ++variable) {
    system.constraints.push_back({Relation::equal, "weak", double(-pick(0, 20)), 0.0, {{1.0, variable}}});
  }
  for (GeneratedConstraint& constraint : system.constraints) {
    constraint.editedConstant = pick(0, 3) == 0 ? double(pick(-20, 20)) : constraint.constant;
  }
  return system;
}

std::string serialize(const std::vector<GeneratedSystem>& systems) {
  std::ostringstream text;
  for (const GeneratedSystem& system : systems) {
    text << "case " << system.variableCount << "\n";
    for (const GeneratedConstraint& constraint : system.constraints) {
      const char* relation = constraint.relation == Relation::lessThanOrEqual ? "le"
                             : constraint.relation == Relation::equal         ? "eq"
                                                                              : "ge";
      text << "c " << relation << " " << constraint.strength << " " << constraint.editedConstant;
      for (const auto& [factor, variable] : constraint.terms) {
        text << " " << factor << " " << variable;
      }
      text << "\n";
    }
    text << "end\n";
  }
  return text.str();
}

std::vector<std::string> runOracle(const std::string& input) {
  const auto folder = morvik::testing::makeTemporaryDirectory("kiwi-oracle");
  const auto inputPath = folder / "systems.txt";
  std::ofstream(inputPath) << input;
  const auto script = morvik::testing::sourceDirectory() / "tests/platform/uikit/layout/solver/kiwi_oracle.py";
  const std::string command = "/usr/bin/python3 '" + script.string() + "' < '" + inputPath.string() + "'";
  std::vector<std::string> lines;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    for (int character = fgetc(pipe); character != EOF; character = fgetc(pipe)) {
      if (character == '\n') {
        lines.push_back(line);
        line.clear();
      } else {
        line.push_back(char(character));
      }
    }
    pclose(pipe);
  }
  std::filesystem::remove_all(folder);
  return lines;
}

// Solves with the final constants, either directly or by building with the
// first constants and editing them in place.
std::vector<double> solveOurs(const GeneratedSystem& system, bool byEditing) {
  Solver solver;
  std::vector<Variable> variables(std::size_t(system.variableCount));
  std::vector<ConstraintId> ids;
  for (const GeneratedConstraint& generated : system.constraints) {
    Terms terms;
    for (const auto& [factor, variable] : generated.terms) {
      terms.push_back(Term{variables[std::size_t(variable)], factor});
    }
    const double constant = byEditing ? generated.constant : generated.editedConstant;
    auto added = solver.addConstraint(
        Constraint(Expression(terms, constant), generated.relation, strengthNamed(generated.strength)));
    EXPECT_TRUE(added.isSuccess());
    ids.push_back(added.isSuccess() ? added.value() : ConstraintId{});
  }
  if (byEditing) {
    for (std::size_t index = 0; index < ids.size(); ++index) {
      EXPECT_EQ(solver.setConstant(ids[index], system.constraints[index].editedConstant), SolverStatus::ok);
    }
  }
  std::vector<double> values;
  for (Variable variable : variables) {
    values.push_back(solver.valueOf(variable));
  }
  return values;
}

TEST(KiwiOracleTest, GeneratedSystemsAgreeWithKiwiBuiltOrEdited) {
  std::mt19937 random(20240613);
  std::vector<GeneratedSystem> systems;
  for (int index = 0; index < 400; ++index) {
    systems.push_back(generate(random));
  }
  const std::vector<std::string> verdicts = runOracle(serialize(systems));
  ASSERT_EQ(verdicts.size(), systems.size()) << "is python3-kiwisolver installed for /usr/bin/python3?";

  std::size_t compared = 0;
  for (std::size_t index = 0; index < systems.size(); ++index) {
    std::istringstream verdict(verdicts[index]);
    std::string kind;
    verdict >> kind;
    ASSERT_NE(kind, "unsatisfiable") << "system " << index;
    if (kind != "unique") {
      continue;
    }
    ++compared;
    std::vector<double> expected;
    for (double value; verdict >> value;) {
      expected.push_back(value);
    }
    const std::vector<double> built = solveOurs(systems[index], false);
    const std::vector<double> edited = solveOurs(systems[index], true);
    ASSERT_EQ(built.size(), expected.size());
    for (std::size_t variable = 0; variable < expected.size(); ++variable) {
      EXPECT_NEAR(built[variable], expected[variable], 1e-6) << "system " << index << " variable " << variable;
      EXPECT_NEAR(edited[variable], expected[variable], 1e-6) << "system " << index << " variable " << variable;
    }
  }
  // Guards against a generator whose systems are all ambiguous.
  EXPECT_GT(compared, systems.size() / 3);
}

std::uint64_t environmentNumber(const char* name, std::uint64_t fallback) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::strtoull(value, nullptr, 10) : fallback;
}

// How the hard scripts came out. The scripts are feasible by construction,
// so a call that answers anything but ok failed, as a value; a solution that
// breaks a required constraint after a call that answered ok, or differs
// from a unique optimum at the end, is wrong.
struct HardOutcomes {
  std::size_t agreed = 0;
  std::size_t failedAsValue = 0;
  std::size_t wrong = 0;
  std::size_t compared = 0;  // with a unique optimum
};

// Plays `count` scripts of the shape, each call checked, then solves the
// system each held at the end with kiwi, or exactly where kiwi fails (or
// exactly alone).
HardOutcomes playHardScripts(const testing::HardScriptShape& shape, std::uint64_t seed, std::size_t count,
                             bool exactOnly) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  std::vector<testing::HardScript> scripts;
  std::vector<testing::PlayedScript> played;
  for (std::size_t index = 0; index < count; ++index) {
    scripts.push_back(testing::generateHardScript(random, shape));
    played.push_back(testing::play(scripts.back()));
  }
  const std::vector<std::string> verdicts = runOracle(testing::serialize(scripts, played, exactOnly));
  HardOutcomes outcomes;
  if (verdicts.size() != scripts.size()) {
    ADD_FAILURE() << "are python3-kiwisolver and glpk-utils installed?";
    return outcomes;
  }
  for (std::size_t index = 0; index < scripts.size(); ++index) {
    const auto& statuses = played[index].statuses;
    const auto failed =
        std::find_if(statuses.begin(), statuses.end(), [](SolverStatus status) { return status != SolverStatus::ok; });
    bool wrong = played[index].worstRequiredResidual >= 1e-6;
    EXPECT_FALSE(wrong) << "script " << index << " of seed " << seed << ": a required constraint broken by "
                        << played[index].worstRequiredResidual;
    std::istringstream verdict(verdicts[index]);
    std::string kind;
    verdict >> kind;
    EXPECT_TRUE(kind == "unique" || kind == "ambiguous") << "script " << index << ": " << verdicts[index];
    // A last call that failed leaves a solution the caller does not use.
    if (kind == "unique" && (statuses.empty() || statuses.back() == SolverStatus::ok)) {
      ++outcomes.compared;
      const std::vector<double>& values = played[index].values;
      std::size_t variable = 0;
      for (double expected; verdict >> expected && variable < values.size(); ++variable) {
        const bool near = std::fabs(values[variable] - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
        EXPECT_TRUE(near) << "script " << index << " of seed " << seed << " variable " << variable << ": "
                          << values[variable] << ", expected " << expected;
        wrong = wrong || !near;
      }
    }
    if (wrong) {
      ++outcomes.wrong;
    } else if (failed != statuses.end()) {
      ++outcomes.failedAsValue;
    } else {
      ++outcomes.agreed;
    }
  }
  return outcomes;
}

// Hard scripts (fractional coefficients, degenerate inequalities, scaled
// copies, removals, edits) of moderate size: every call must succeed.
TEST(KiwiOracleTest, HardScriptsAgreeWithKiwiOrTheExactCheck) {
  const HardOutcomes outcomes = playHardScripts({40, 3, 3, true, 1}, 20261212, 150, false);
  EXPECT_EQ(outcomes.failedAsValue, 0u);
  EXPECT_EQ(outcomes.wrong, 0u);
  EXPECT_GT(outcomes.compared, 150u / 3);
}

// The hardest shape: twice the variables, longer rows, an edit after almost
// every call, three optional levels; so many weaker errors add up that only
// the exact check orders them as levels. A call may give up (as a value)
// but never answer ok with a wrong solution.
// MORVIK_HARD_SCRIPTS and MORVIK_HARD_SCRIPTS_SEED make a larger or another run.
TEST(KiwiOracleTest, TheHardestScriptsNeverAnswerWrong) {
  const std::uint64_t count = environmentNumber("MORVIK_HARD_SCRIPTS", 30);
  const std::uint64_t seed = environmentNumber("MORVIK_HARD_SCRIPTS_SEED", 20261213);
  const HardOutcomes outcomes = playHardScripts({80, 4, 1, true, 3}, seed, count, true);
  std::printf("hard scripts of seed %llu: %zu agreed, %zu failed as a value, %zu wrong (%zu with a unique optimum)\n",
              static_cast<unsigned long long>(seed), outcomes.agreed, outcomes.failedAsValue, outcomes.wrong,
              outcomes.compared);
  EXPECT_EQ(outcomes.wrong, 0u);
}

}  // namespace
}  // namespace platform::solver
