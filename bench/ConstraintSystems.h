/*
 * Describes benchmark constraint systems as data: each constraint is a relation, a strength level,
 * a constant and (coefficient, variable index) terms. SystemWriter builds up a System, and finish
 * adds a weak stay for every variable and records which constraint is edited and the constants to
 * feed it. build turns a System into a live Solver and keeps the edited constraint's id. resolve
 * then replays the edits and reads every variable after each one, so the solve cannot be optimised
 * away.
 */
#pragma once

// Constraint systems written as plain data, so that one system can be built
// with this project's solver and handed to another (kiwisolver) unchanged:
// the writer, the builder and the cosine sweep of edited constants the
// benchmarks share.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"

namespace bench {

using platform::solver::Constraint;
using platform::solver::ConstraintId;
using platform::solver::Expression;
using platform::solver::Relation;
using platform::solver::Solver;
using platform::solver::Strength;
using platform::solver::Term;
using platform::solver::Terms;
using platform::solver::Variable;

// A level equal to this becomes Strength::required in strengthOf; any other level is used as a
// plain strength.
constexpr double required = 1000.0;
// The weak level of the zero-anchoring constraints that finish adds.
constexpr double stay = 1.0;

struct Described {
  Relation relation;
  double level;
  double constant;
  // Pairs of (coefficient, variable index); the indices are those handed out by SystemWriter::box.
  std::vector<std::pair<double, int>> terms;
};

struct System {
  std::string name;
  int variableCount = 0;
  std::vector<Described> constraints;
  // Index into constraints of the one whose constant the edits replace.
  std::size_t edited = 0;
  std::vector<double> edits;
};

// A rectangle's four variables, in its parent's coordinates.
struct Box {
  int x, y, width, height;
};

class SystemWriter {
public:
  explicit SystemWriter(std::string name) { system_.name = std::move(name); }

  // Hands out four consecutive indices: on a fresh writer the first box gets 0 to 3 and the second
  // 4 to 7.
  Box box() {
    const int first = system_.variableCount;
    system_.variableCount += 4;
    return Box{first, first + 1, first + 2, first + 3};
  }
  // sum(terms) + constant (relation) 0
  std::size_t add(Relation relation, double level, double constant, std::vector<std::pair<double, int>> terms) {
    system_.constraints.push_back(Described{relation, level, constant, std::move(terms)});
    // The index returned is what callers pass to finish as the edited constraint.
    return system_.constraints.size() - 1;
  }
  std::size_t equal(double constant, std::vector<std::pair<double, int>> terms, double level = required) {
    return add(Relation::equal, level, constant, std::move(terms));
  }
  System finish(std::size_t edited, std::vector<double> edits) {
    // Each variable v gets 1·v + 0 = 0 at stay strength, so a variable sits at zero unless
    // stronger constraints move it.
    for (int variable = 0; variable < system_.variableCount; ++variable) {
      equal(0.0, {{1.0, variable}}, stay);
    }
    system_.edited = edited;
    system_.edits = std::move(edits);
    // The system is moved out, so the writer is spent after this call.
    return std::move(system_);
  }

private:
  System system_;
};

// Cosine easing from 'from' to 'to' and back. For count 4, the phases are 0, 0.5, 1, 0.5, giving
// from, midpoint, to, midpoint. The list stops one step before returning to 'from', so replaying
// it loops smoothly; a count of 0 gives an empty list.
inline std::vector<double> sweep(double from, double to, int count) {
  std::vector<double> values;
  for (int index = 0; index < count; ++index) {
    const double phase = 0.5 - 0.5 * std::cos(2.0 * M_PI * index / count);
    values.push_back(from + (to - from) * phase);
  }
  return values;
}

// The check is exact equality, so only exactly 1000.0 is treated as required.
inline Strength strengthOf(double level) { return level == required ? Strength::required() : Strength{level}; }

struct Built {
  Solver solver;
  std::vector<Variable> variables;
  ConstraintId edited;
};

inline double readAll(const Built& built) {
  double sum = 0.0;
  for (Variable variable : built.variables) {
    sum += built.solver.valueOf(variable);
  }
  return sum;
}

inline std::unique_ptr<Built> build(const System& system) {
  auto built = std::make_unique<Built>();
  // Every variable exists before any term refers to one by index.
  built->variables.resize(std::size_t(system.variableCount));
  for (std::size_t index = 0; index < system.constraints.size(); ++index) {
    const Described& described = system.constraints[index];
    Terms terms;
    terms.reserve(described.terms.size());
    for (const auto& [coefficient, variable] : described.terms) {
      terms.push_back(Term{built->variables[std::size_t(variable)], coefficient});
    }
    auto added = built->solver.addConstraint(
        Constraint(Expression(std::move(terms), described.constant), described.relation, strengthOf(described.level)));
    // A refused constraint aborts the run, naming the system and the constraint's index.
    if (added.isFailure()) {
      std::fprintf(stderr, "%s: constraint %zu refused\n", system.name.c_str(), index);
      std::abort();
    }
    // Keeps the solver's id for the constraint the edits will target.
    if (index == system.edited) {
      built->edited = added.value();
    }
  }
  return built;
}

inline void resolve(Built& built, const System& system) {
  for (double constant : system.edits) {
    // Each new constant is followed by a read of every variable, so the benchmark pays for the
    // full re-solve.
    built.solver.setConstant(built.edited, constant);
    benchmark::DoNotOptimize(readAll(built));
  }
}

}  // namespace bench
