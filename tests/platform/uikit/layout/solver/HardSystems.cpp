/*
 * Generates random constraint scripts with exact fractions, plays them on Solver, and writes the
 * held constraints out as text. Every required constraint is built so that it holds at a hidden
 * point. generateHardScript draws everything from the given mt19937, so one seed always gives one
 * script. play reports, per step, each status plus which constraints the solver still holds and
 * with what constant. Its results also include the final values and the worst required residual.
 * serialize pairs scripts with played results by index and writes only the held constraints, each
 * with the constant the solver holds.
 */
#include "tests/platform/uikit/layout/solver/HardSystems.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace platform::solver::testing {
namespace {

// Cross-multiplies, then reduces through of. For example 1/3 + 1/2 = (1·2 + 1·3)/(3·2) = 5/6.
Fraction operator+(Fraction first, Fraction second) {
  return Fraction::of(first.numerator * second.denominator + second.numerator * first.denominator,
                      first.denominator * second.denominator);
}
Fraction operator*(Fraction first, Fraction second) {
  return Fraction::of(first.numerator * second.numerator, first.denominator * second.denominator);
}
// Needs no reduction, because the sign stays on the numerator and the denominator stays positive.
Fraction operator-(Fraction fraction) { return {-fraction.numerator, fraction.denominator}; }

// LevelNames runs parallel to levels: entry i names level i. OptionalLevels takes the first n
// entries.
constexpr double levels[] = {750.0, 500.0, 250.0};
constexpr const char* levelNames[] = {"strong", "medium", "weak"};
constexpr double weakLevel = 250.0;

}  // namespace

// The denominator is made positive before dividing by the gcd, which is never negative, so the
// sign stays in the numerator. For example of(4, -6) becomes -4/6, which reduces to -2/3. A gcd of
// 0 happens only when both arguments are 0, giving 0/1.
Fraction Fraction::of(std::int64_t numerator, std::int64_t denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  const std::int64_t divisor = std::gcd(numerator, denominator);
  return divisor == 0 ? Fraction{0, 1} : Fraction{numerator / divisor, denominator / divisor};
}

// The order of the pick calls fixes the script for a seed. Reordering draws changes every seeded
// script the tests rely on.
HardScript generateHardScript(std::mt19937& random, const HardScriptShape& shape) {
  auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Both palettes have seven entries to match pick(0, 6). All entries are positive; signs come
  // only from coefficient.
  static const Fraction fractional[] = {{1, 1}, {1, 3}, {1, 10}, {7, 1}, {3, 2}, {2, 1}, {1, 2}};
  static const Fraction whole[] = {{1, 1}, {3, 1}, {10, 1}, {7, 1}, {5, 1}, {2, 1}, {4, 1}};
  const Fraction* palette = shape.fractionalCoefficients ? fractional : whole;
  auto coefficient = [&] { return pick(0, 1) == 0 ? palette[pick(0, 6)] : -palette[pick(0, 6)]; };

  HardScript script;
  // The range needs maximumVariables of at least 10.
  const int count = pick(10, shape.maximumVariables);
  script.variableCount = count;
  std::vector<Fraction> hidden;
  for (int variable = 0; variable < count; ++variable) {
    // Hidden values are integers from -60 to 60, divided by 3 one time in four. For example, -7
    // with denominator 3 gives -7/3.
    hidden.push_back(Fraction::of(pick(-60, 60), pick(0, 3) == 0 ? 3 : 1));
  }
  // Evaluates terms exactly at the hidden point. A constraint reads terms + constant (relation) 0,
  // so a constant of -at(terms) makes it hold with equality there.
  auto at = [&](const std::vector<std::pair<Fraction, int>>& terms) {
    Fraction sum;
    for (const auto& [factor, variable] : terms) {
      sum = sum + factor * hidden[std::size_t(variable)];
    }
    return sum;
  };
  auto someTerms = [&] {
    std::vector<std::pair<Fraction, int>> terms;
    for (int left = pick(1, shape.maximumTerms); left > 0; --left) {
      terms.emplace_back(coefficient(), pick(0, count - 1));
    }
    return terms;
  };
  // Holds the indices added and not yet removed. Removals and edits choose only from these.
  std::vector<int> live;
  auto add = [&](ScriptedConstraint constraint) {
    script.constraints.push_back(constraint);
    const int index = int(script.constraints.size()) - 1;
    // The add step keeps the constant as it was at adding time. Later edits overwrite
    // constraint.constant but not this step.
    script.steps.push_back({ScriptStep::add, index, constraint.constant});
    live.push_back(index);
  };
  // A weak pull on every variable, each weighted apart so optima are mostly unique.
  auto addStays = [&] {
    for (int variable = 0; variable < count; ++variable) {
      // Constant -p pulls the variable toward p; for example a pick of 12 gives -12/1 and a pull
      // toward 12.
      add({Relation::equal,
           false,
           Strength{weakLevel, 1.0 + 0.01 * variable},
           Fraction::of(-pick(-50, 50)),
           {{Fraction::of(1), variable}}});
    }
  };
  if (shape.staysFirst) {
    addStays();
  }
  const int steps = pick(count / 2, 2 * count);
  for (int step = 0; step < steps; ++step) {
    // Kinds 0–2 give a required equality, 3–5 a required inequality, 6–7 a scaled copy and 8–9 an
    // optional constraint. An empty list forces an equality, so a copy always has a source.
    const int kind = pick(0, 9);
    if (kind <= 2 || script.constraints.empty()) {
      auto terms = someTerms();
      add({Relation::equal, true, Strength::required(), -at(terms), terms});
    } else if (kind <= 5) {
      // Tight at the hidden point half the time: degenerate.
      auto terms = someTerms();
      const Relation relation = pick(0, 1) == 0 ? Relation::lessThanOrEqual : Relation::greaterThanOrEqual;
      // At the hidden point a ≤ constraint sums to -slack and a ≥ one to +slack. A slack of zero
      // makes it tight.
      const Fraction slack = pick(0, 1) == 0 ? Fraction{} : Fraction::of(pick(1, 30), pick(1, 3));
      add({relation, true, Strength::required(), -at(terms) + (relation == Relation::lessThanOrEqual ? -slack : slack),
           terms});
    } else if (kind <= 7) {
      // A scaled copy of an earlier required constraint (tight if an inequality).
      const ScriptedConstraint& source = script.constraints[std::size_t(pick(0, int(script.constraints.size()) - 1))];
      if (!source.required) {
        // A stay or an optional constraint cannot be copied. This undoes the step count and draws
        // again, skipping removal and edit.
        --step;
        continue;
      }
      ScriptedConstraint copy = source;
      const Fraction factor = palette[pick(0, 6)];
      for (auto& term : copy.terms) {
        term.first = term.first * factor;
      }
      // The factor is positive, so scaling keeps an inequality's direction. An equality's constant
      // scales with its terms and still holds. An inequality is made tight again.
      copy.constant = copy.relation == Relation::equal ? copy.constant * factor : -at(copy.terms);
      add(copy);
    } else {
      const Relation relations[] = {Relation::lessThanOrEqual, Relation::equal, Relation::greaterThanOrEqual};
      const Relation relation = relations[pick(0, 2)];
      const double level = levels[pick(0, shape.optionalLevels - 1)];
      add({relation, false, Strength{level}, Fraction::of(pick(-100, 100), pick(1, 3)), someTerms()});
    }
    // A removal happens about one step in 13, and never on the last live constraint, so the edit
    // below always has one to pick. The removed constraint stays in constraints.
    if (pick(0, 12) == 0 && live.size() > 1) {
      const auto slot = std::size_t(pick(0, int(live.size()) - 1));
      script.steps.push_back({ScriptStep::remove, live[slot], {}});
      live.erase(live.begin() + std::ptrdiff_t(slot));
    }
    // An edit has one chance in editOdds + 1.
    if (pick(0, shape.editOdds) == 0) {
      const int index = live[std::size_t(pick(0, int(live.size()) - 1))];
      ScriptedConstraint& edited = script.constraints[std::size_t(index)];
      // Required inequalities move between tight and loose; equalities stay.
      if (!edited.required) {
        edited.constant = Fraction::of(pick(-100, 100), pick(1, 3));
      } else if (edited.relation == Relation::lessThanOrEqual) {
        // At the hidden point this sums to -k with k from 0 to 10, so the constraint still holds,
        // and is tight when k is 0. The ≥ case mirrors it with +k.
        edited.constant = -at(edited.terms) + Fraction::of(-pick(0, 10));
      } else if (edited.relation == Relation::greaterThanOrEqual) {
        edited.constant = -at(edited.terms) + Fraction::of(pick(0, 10));
      } else {
        // A required equality gets no edit step. The loop simply moves on.
        continue;
      }
      script.steps.push_back({ScriptStep::edit, index, edited.constant});
    }
  }
  if (!shape.staysFirst) {
    addStays();
  }
  return script;
}

namespace {

// The largest broken required constraint of those held, relative to the
// magnitudes of its terms.
double worstRequiredResidual(const HardScript& script, const PlayedScript& played, const Solver& solver,
                             const std::vector<Variable>& variables) {
  double worst = 0.0;
  for (std::size_t index = 0; index < script.constraints.size(); ++index) {
    const ScriptedConstraint& constraint = script.constraints[index];
    if (!played.held[index] || !constraint.required) {
      continue;
    }
    // Uses the constant the solver holds rather than the script's last one, which may belong to an
    // edit the solver refused. Magnitude is at least 1.
    double sum = played.constants[index].value();
    double magnitude = std::max(1.0, std::fabs(sum));
    for (const auto& [factor, variable] : constraint.terms) {
      const double term = factor.value() * solver.valueOf(variables[std::size_t(variable)]);
      sum += term;
      magnitude = std::max(magnitude, std::fabs(term));
    }
    const double broken = constraint.relation == Relation::equal             ? std::fabs(sum)
                          : constraint.relation == Relation::lessThanOrEqual ? std::max(0.0, sum)
                                                                             : std::max(0.0, -sum);
    // For example, x − 2 = 0 at x = 2.0000001 gives 1e-7 divided by about 2, so roughly 5e-8.
    worst = std::max(worst, broken / magnitude);
  }
  return worst;
}

}  // namespace

PlayedScript play(const HardScript& script, bool checked) {
  Solver solver;
  std::vector<Variable> variables(std::size_t(script.variableCount));
  // Indexed by constraint. A failed add leaves a default id and held false.
  std::vector<ConstraintId> ids(script.constraints.size());
  PlayedScript played;
  played.held.assign(script.constraints.size(), false);
  played.constants.assign(script.constraints.size(), Fraction{});
  for (const ScriptStep& step : script.steps) {
    const auto index = std::size_t(step.constraint);
    const ScriptedConstraint& constraint = script.constraints[index];
    SolverStatus status = SolverStatus::ok;
    if (step.kind == ScriptStep::add) {
      Terms terms;
      for (const auto& [factor, variable] : constraint.terms) {
        terms.push_back(Term{variables[std::size_t(variable)], factor.value()});
      }
      auto added = solver.addConstraint(
          Constraint(Expression(terms, step.constant.value()), constraint.relation, constraint.strength));
      status = added.isSuccess() ? SolverStatus::ok : added.error();
      if (added.isSuccess()) {
        ids[index] = added.value();
        played.held[index] = true;
        played.constants[index] = step.constant;
      }
    } else if (step.kind == ScriptStep::remove) {
      // Removing a constraint that is not held does nothing and answers ok. Either way it counts
      // as no longer held.
      status = played.held[index] ? solver.removeConstraint(ids[index]) : SolverStatus::ok;
      played.held[index] = false;
    } else if (played.held[index]) {
      status = solver.setConstant(ids[index], step.constant.value());
      if (status == SolverStatus::ok) {
        played.constants[index] = step.constant;
      }
    }
    if (checked && status == SolverStatus::ok) {
      status = solver.checkSolution();
    }
    played.statuses.push_back(status);
    // A solver that gives up on a call may forget constraints it held.
    for (std::size_t other = 0; other < script.constraints.size(); ++other) {
      played.held[other] = played.held[other] && solver.hasConstraint(ids[other]);
    }
    // Only calls that answered ok count towards the residual.
    if (status == SolverStatus::ok) {
      played.worstRequiredResidual =
          std::max(played.worstRequiredResidual, worstRequiredResidual(script, played, solver, variables));
    }
  }
  for (Variable variable : variables) {
    played.values.push_back(solver.valueOf(variable));
  }
  return played;
}

// For example, a stay prints as "c eq weak:1.01 -12/1 1/1 1" when its level equals levels[2].
std::string serialize(const std::vector<HardScript>& scripts, const std::vector<PlayedScript>& played, bool exactOnly) {
  std::ostringstream text;
  for (std::size_t index = 0; index < scripts.size(); ++index) {
    const HardScript& script = scripts[index];
    text << "case " << script.variableCount << (exactOnly ? " hard exact\n" : " hard\n");
    for (std::size_t constraint = 0; constraint < script.constraints.size(); ++constraint) {
      if (!played[index].held[constraint]) {
        continue;
      }
      const ScriptedConstraint& held = script.constraints[constraint];
      const char* relation = held.relation == Relation::lessThanOrEqual ? "le"
                             : held.relation == Relation::equal         ? "eq"
                                                                        : "ge";
      const char* strength = "required";
      // Strength names match only by exact equality of level. Required constraints skip the loop
      // and print no weight.
      for (std::size_t level = 0; level < 3 && !held.required; ++level) {
        if (held.strength.level == levels[level]) {
          strength = levelNames[level];
        }
      }
      text << "c " << relation << " " << strength;
      if (!held.required) {
        text << ":" << held.strength.weight;
      }
      text << " " << played[index].constants[constraint].text();
      for (const auto& [factor, variable] : held.terms) {
        text << " " << factor.text() << " " << variable;
      }
      text << "\n";
    }
    text << "end\n";
  }
  return text.str();
}

}  // namespace platform::solver::testing
