#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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
    std::vector<Term> terms;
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

// Hard scripts (fractional coefficients, degenerate inequalities, scaled
// copies, removals, edits) played call by call; the system held at the end
// is solved by kiwi, or exactly where kiwi fails. Every call must succeed:
// the scripts are feasible by construction.
TEST(KiwiOracleTest, HardScriptsAgreeWithKiwiOrTheExactCheck) {
  const testing::HardScriptShape shape{40, 3, 3, true, 1};
  std::mt19937 random(20261212);
  std::vector<testing::HardScript> scripts;
  std::vector<testing::PlayedScript> played;
  for (int index = 0; index < 150; ++index) {
    scripts.push_back(testing::generateHardScript(random, shape));
    played.push_back(testing::play(scripts.back()));
  }
  for (std::size_t index = 0; index < scripts.size(); ++index) {
    const auto& statuses = played[index].statuses;
    const auto failed = std::find_if(statuses.begin(), statuses.end(),
                                     [](SolverStatus status) { return status != SolverStatus::ok; });
    EXPECT_EQ(failed, statuses.end()) << "script " << index << " step " << (failed - statuses.begin()) << ": "
                                      << describe(failed == statuses.end() ? SolverStatus::ok : *failed);
    EXPECT_LT(played[index].worstRequiredResidual, 1e-6) << "script " << index;
  }
  const std::vector<std::string> verdicts = runOracle(testing::serialize(scripts, played));
  ASSERT_EQ(verdicts.size(), scripts.size()) << "are python3-kiwisolver and glpk-utils installed?";

  std::size_t compared = 0;
  for (std::size_t index = 0; index < scripts.size(); ++index) {
    std::istringstream verdict(verdicts[index]);
    std::string kind;
    verdict >> kind;
    ASSERT_TRUE(kind == "unique" || kind == "ambiguous") << "script " << index << ": " << verdicts[index];
    if (kind != "unique") {
      continue;
    }
    ++compared;
    const std::vector<double>& values = played[index].values;
    std::size_t variable = 0;
    for (double expected; verdict >> expected; ++variable) {
      ASSERT_LT(variable, values.size());
      EXPECT_NEAR(values[variable], expected, 1e-6 * std::max(1.0, std::fabs(expected)))
          << "script " << index << " variable " << variable;
    }
  }
  EXPECT_GT(compared, scripts.size() / 3);
}

}  // namespace
}  // namespace platform::solver
