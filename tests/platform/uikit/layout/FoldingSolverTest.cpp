#include "platform/uikit/layout/FoldingSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

// Folding required equalities into aliases must not change what is solved:
// the folding solver is held to the plain solver on the same calls, and a
// required equality is refused exactly when the plain solver refuses it.
namespace platform {
namespace {

using solver::Constraint;
using solver::ConstraintId;
using solver::Expression;
using solver::Relation;
using solver::Solver;
using solver::SolverStatus;
using solver::Strength;
using solver::Term;
using solver::Terms;
using solver::Variable;

// The same calls made on the folding solver and on the plain one.
class Twins {
public:
  struct Held {
    ConstraintId folding;
    ConstraintId plain;
    Constraint definition;  // with the constant the plain solver holds
  };

  // Whether both took it; a difference in outcome fails the test.
  std::optional<Held> add(const Constraint& constraint, const std::string& what) {
    auto folded = folding.addConstraint(constraint);
    auto solved = plain.addConstraint(constraint);
    EXPECT_EQ(folded.isSuccess(), solved.isSuccess()) << what;
    if (folded.isFailure() && solved.isFailure()) {
      EXPECT_EQ(folded.error(), solved.error()) << what;
    }
    if (folded.isSuccess() && solved.isSuccess()) {
      return Held{folded.value(), solved.value(), constraint};
    }
    return std::nullopt;
  }

  void setConstant(Held& held, double constant, const std::string& what) {
    const SolverStatus status = plain.setConstant(held.plain, constant);
    EXPECT_EQ(folding.setConstant(held.folding, constant), status) << what;
    if (status == SolverStatus::ok) {
      held.definition = withConstant(held.definition, constant);
    }
  }

  // Edits that hold together are taken together: the plain solver takes
  // the constraints out and in again with their new constants. Otherwise
  // each is made alone, in order.
  void setConstants(const std::vector<std::pair<Held*, double>>& edits, const std::string& what) {
    std::vector<std::pair<ConstraintId, double>> folded;
    for (const auto& [held, constant] : edits) {
      folded.emplace_back(held->folding, constant);
    }
    const std::vector<SolverStatus> statuses = folding.setConstants(folded);
    const bool together =
        std::all_of(statuses.begin(), statuses.end(), [](SolverStatus status) { return status == SolverStatus::ok; });
    if (together && takeTogether(edits)) {
      return;
    }
    for (std::size_t index = 0; index < edits.size(); ++index) {
      const SolverStatus status = plain.setConstant(edits[index].first->plain, edits[index].second);
      EXPECT_EQ(statuses[index], status) << what << ": edit " << index;
      if (status == SolverStatus::ok) {
        edits[index].first->definition = withConstant(edits[index].first->definition, edits[index].second);
      }
    }
  }

  // Values are read, as the engine reads them, from checked solutions.
  void expectSameValues(const std::vector<Variable>& variables, const std::string& what) {
    EXPECT_EQ(folding.checkSolution(), SolverStatus::ok) << what;
    EXPECT_EQ(plain.checkSolution(), SolverStatus::ok) << what;
    for (std::size_t index = 0; index < variables.size(); ++index) {
      const double solved = plain.valueOf(variables[index]);
      EXPECT_NEAR(folding.valueOf(variables[index]), solved, 1e-6 * std::max(1.0, std::fabs(solved)))
          << what << ": variable " << index;
    }
  }

  FoldingSolver folding;
  Solver plain;

private:
  static Constraint withConstant(const Constraint& constraint, double constant) {
    return Constraint(Expression(constraint.expression().terms(), constant), constraint.relation(),
                      constraint.strength());
  }

  // Whether the plain solver holds the edited constraints together with
  // their new constants; when not, it holds them as before.
  bool takeTogether(const std::vector<std::pair<Held*, double>>& edits) {
    std::vector<Held*> edited;
    std::vector<Constraint> wanted;
    for (const auto& [held, constant] : edits) {
      const auto seen = std::find(edited.begin(), edited.end(), held);
      if (seen != edited.end()) {
        wanted[static_cast<std::size_t>(seen - edited.begin())] = withConstant(held->definition, constant);
        continue;
      }
      edited.push_back(held);
      wanted.push_back(withConstant(held->definition, constant));
      plain.removeConstraint(held->plain);
    }
    std::vector<ConstraintId> added;
    for (const Constraint& constraint : wanted) {
      const auto taken = plain.addConstraint(constraint);
      if (taken.isFailure()) {
        for (const ConstraintId id : added) {
          plain.removeConstraint(id);
        }
        for (Held* held : edited) {
          held->plain = plain.addConstraint(held->definition).value();
        }
        return false;
      }
      added.push_back(taken.value());
    }
    for (std::size_t index = 0; index < edited.size(); ++index) {
      edited[index]->plain = added[index];
      edited[index]->definition = wanted[index];
    }
    return true;
  }
};

Constraint required(Terms terms, double constant, Relation relation = Relation::equal) {
  return Constraint(Expression(std::move(terms), constant), relation);
}

// Rows stacked one under another, each of a fixed height: the chain folds
// away. Removing a height, editing a height and a conflict each leave the
// same solution as the plain solver's.
TEST(FoldingSolverTest, AChainOfRowsSolvesAsThePlainSolverDoesThroughRemovalsAndEdits) {
  constexpr int rows = 12;
  Twins twins;
  std::vector<Variable> tops(rows), heights(rows), all;
  for (int index = 0; index < rows; ++index) {
    all.push_back(tops[index]);
    all.push_back(heights[index]);
    // Stays: each variable pulled toward a place of its own, weighted apart.
    twins.add(Constraint(Expression(tops[index]) - 7.0 * index, Relation::equal, Strength{0, 1.0 + index}), "stay");
    twins.add(Constraint(Expression(heights[index]) - 30.0, Relation::equal, Strength{0, 2.0 + index}), "stay");
  }
  twins.add(required({{tops[0], 1}}, -10), "first top");
  std::vector<Twins::Held> heightConstraints;
  for (int index = 0; index < rows; ++index) {
    heightConstraints.push_back(*twins.add(required({{heights[index], 1}}, -56), "height"));
    if (index > 0) {
      twins.add(required({{tops[index], 1}, {tops[index - 1], -1}, {heights[index - 1], -1}}, -8), "top");
    }
  }
  twins.expectSameValues(all, "built");
  EXPECT_DOUBLE_EQ(twins.folding.valueOf(tops[rows - 1]), 10 + (rows - 1) * 64.0);

  twins.setConstant(heightConstraints[3], -80, "one height edited");
  twins.expectSameValues(all, "one height edited");

  twins.setConstants({{&heightConstraints[5], -20}, {&heightConstraints[7], -40}}, "heights edited together");
  twins.expectSameValues(all, "heights edited together");

  twins.folding.removeConstraints({heightConstraints[2].folding, heightConstraints[9].folding});
  twins.plain.removeConstraint(heightConstraints[2].plain);
  twins.plain.removeConstraint(heightConstraints[9].plain);
  twins.expectSameValues(all, "two heights removed");

  // The chain now decides the last top from the first: pinning it elsewhere breaks the set.
  twins.add(required({{tops[rows - 1], 1}}, -5), "last top pinned");
  twins.add(required({{tops[1], 1}, {tops[0], -1}}, -100), "second top moved");
  twins.expectSameValues(all, "after the refused constraints");
}

// Required constraints that contradict what is folded are refused, and
// everything held stays as it was.
TEST(FoldingSolverTest, ARequiredConstraintIsRefusedExactlyWhenThePlainSolverRefusesIt) {
  struct Case {
    std::string name;
    std::vector<Constraint> constraints;
  };
  Variable a, b, c;
  const auto atLeast = [](Terms terms, double constant) {
    return required(std::move(terms), constant, Relation::greaterThanOrEqual);
  };
  const std::vector<Case> cases{
      {"a fixed twice", {required({{a, 1}}, -56), required({{a, 1}}, -60)}},
      {"a fixed twice alike", {required({{a, 1}}, -56), required({{a, 2}}, -112)}},
      {"a tie against a sum",
       {required({{a, 1}, {b, -1}}, -10), required({{a, 1}, {b, 1}}, -30), required({{b, 1}}, -5)}},
      {"a loop of ties",
       {required({{a, 1}, {b, -1}}, -10), required({{b, 1}, {c, -1}}, -10), required({{c, 1}, {a, -1}}, -10)}},
      {"a fold under an inequality",
       {atLeast({{a, 1}}, -100), required({{a, 1}, {b, -1}}, 0), required({{b, 1}}, -56)}},
      {"an inequality over folds", {required({{a, 1}}, -56), required({{b, 1}, {a, -1}}, -4), atLeast({{b, 1}}, -50)}},
      {"a centre between fixed edges",
       {required({{a, 1}}, -10), required({{b, 1}}, -30), required({{c, 1}, {a, -0.5}, {b, -0.5}}, 0),
        required({{c, 1}}, -25)}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Twins twins;
    for (const Variable variable : {a, b, c}) {
      twins.add(Constraint(Expression(variable), Relation::equal, Strength{0}), "stay");
    }
    for (std::size_t index = 0; index < each.constraints.size(); ++index) {
      twins.add(each.constraints[index], "constraint " + std::to_string(index));
    }
    twins.expectSameValues({a, b, c}, "solved");
  }
}

// Edits taken together stay cheap while they all hold; when one of them
// breaks the set, each is taken as if made alone, in order.
TEST(FoldingSolverTest, AnEditThatBreaksTheSetIsRefusedAloneAmongEditsTakenTogether) {
  FoldingSolver solver;
  Variable top, height, bottom, other;
  const auto fixedHeight = solver.addConstraint(required({{height, 1}}, -56)).value();
  const auto otherHeight = solver.addConstraint(required({{other, 1}}, -20)).value();
  solver.addConstraint(required({{top, 1}}, 0));
  solver.addConstraint(required({{bottom, 1}, {top, -1}, {height, -1}}, 0));
  solver.addConstraint(required({{bottom, 1}}, -56));  // holds by what is folded

  const auto statuses = solver.setConstants({{otherHeight, -30}, {fixedHeight, -60}});
  EXPECT_EQ(statuses, (std::vector<SolverStatus>{SolverStatus::ok, SolverStatus::unsatisfiable}));
  EXPECT_EQ(solver.valueOf(other), 30);
  EXPECT_EQ(solver.valueOf(height), 56);
  EXPECT_EQ(solver.valueOf(bottom), 56);
  EXPECT_TRUE(solver.hasConstraint(fixedHeight));
}

// The errors above a level, which the engine compares level by level: those
// of optional constraints over folded variables, and those of a constraint
// edited after it was solved.
TEST(FoldingSolverTest, ErrorsAboveALevelAreThoseOfTheSolution) {
  FoldingSolver solver;
  Variable width, height, free;
  solver.addConstraint(required({{height, 1}}, -56));
  solver.addConstraint(Constraint(Expression(height) - 40, Relation::equal, Strength{750, 2}));
  solver.addConstraint(Constraint(Expression(height) - 50, Relation::lessThanOrEqual, Strength{250}));
  solver.addConstraint(Constraint(Expression(width) - 100, Relation::equal, Strength{500}));
  solver.addConstraint(Constraint(Expression(width) - 120, Relation::greaterThanOrEqual, Strength{500}));
  solver.addConstraint(Constraint(Expression(free), Relation::equal, Strength{0}));
  const auto preferred =
      solver.addConstraint(Constraint(Expression(free) - 180, Relation::equal, Strength{999})).value();
  using Errors = std::vector<std::pair<double, double>>;
  EXPECT_EQ(solver.errorsAbove(1), (Errors{{999, 0}, {750, 32}, {500, 20}, {250, 6}}));

  ASSERT_EQ(solver.setConstant(preferred, -5647), SolverStatus::ok);
  EXPECT_EQ(solver.valueOf(free), 5647);
  EXPECT_EQ(solver.errorsAbove(50), (Errors{{999, 0}, {750, 32}, {500, 20}, {250, 6}}));
}

// Random systems of the kinds layout makes, changed call by call: every
// outcome and every value is the plain solver's.
TEST(FoldingSolverTest, RandomLayoutSystemsSolveAsThePlainSolverDoes) {
  constexpr int variableCount = 8;
  constexpr int steps = 60;
  for (unsigned seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const auto constant = [&] { return static_cast<double>(pick(41) - 20) * 4; };
    Twins twins;
    std::vector<Variable> variables(variableCount);
    std::vector<Twins::Held> held;
    for (int index = 0; index < variableCount; ++index) {
      // Weights no sums of others can match, so that the weakest level has one optimum.
      twins.add(Constraint(Expression(variables[index]) - constant(), Relation::equal,
                           Strength{0, 1.0 + std::sqrt(2.0 + 3.0 * index) / 7}),
                "stay");
    }
    const auto variable = [&] { return variables[pick(variableCount)]; };
    for (int step = 0; step < steps; ++step) {
      const std::string what = "step " + std::to_string(step);
      std::optional<Twins::Held> added;
      switch (pick(9)) {
        case 0:
          added = twins.add(required({{variable(), 1}}, constant()), what);
          break;
        case 1:
          added = twins.add(required({{variable(), 1}, {variable(), pick(2) == 0 ? -1.0 : 1.0}}, constant()), what);
          break;
        case 2:
          added = twins.add(required({{variable(), 1}, {variable(), -1}, {variable(), -1}}, constant()), what);
          break;
        case 3:
          added = twins.add(required({{variable(), 1}, {variable(), -0.5}, {variable(), -0.5}}, constant()), what);
          break;
        case 4:
          added = twins.add(required({{variable(), 1}, {variable(), -1}}, constant(),
                                     pick(2) == 0 ? Relation::lessThanOrEqual : Relation::greaterThanOrEqual),
                            what);
          break;
        case 5:
          added = twins.add(Constraint(Expression(variable()) - constant(), Relation::equal,
                                       Strength{std::vector<double>{250, 500, 750}[pick(3)], 1.0 + pick(4)}),
                            what);
          break;
        case 6:
          if (!held.empty()) {
            const std::size_t index = pick(static_cast<int>(held.size()));
            twins.folding.removeConstraint(held[index].folding);
            twins.plain.removeConstraint(held[index].plain);
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
          }
          break;
        case 7:
          if (!held.empty()) {
            Twins::Held& edited = held[pick(static_cast<int>(held.size()))];
            twins.setConstant(edited, constant(), what);
          }
          break;
        default:
          if (held.size() >= 2) {
            Twins::Held* first = &held[pick(static_cast<int>(held.size()))];
            Twins::Held* second = &held[pick(static_cast<int>(held.size()))];
            const double firstConstant = constant();
            twins.setConstants({{first, firstConstant}, {second, constant()}}, what);
          }
          break;
      }
      if (added) {
        held.push_back(*added);
      }
      twins.expectSameValues(variables, what);
      if (HasFailure()) {
        return;
      }
    }
  }
}

}  // namespace
}  // namespace platform
