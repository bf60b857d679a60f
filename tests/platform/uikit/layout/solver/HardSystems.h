#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/uikit/layout/solver/Solver.h"

// Generated constraint scripts that are hard on a simplex in floating point:
// fractional coefficients (1/3, 1/10, 7, 3/2), degenerate inequalities,
// scaled copies of equalities, removals and constant edits. Numbers are kept
// exact (fractions) so an oracle can solve the same system exactly. Every
// required constraint holds at a hidden point, so every script is feasible.
namespace platform::solver::testing {

struct Fraction {
  std::int64_t numerator = 0;
  std::int64_t denominator = 1;

  static Fraction of(std::int64_t numerator, std::int64_t denominator = 1);
  double value() const { return double(numerator) / double(denominator); }
  std::string text() const { return std::to_string(numerator) + "/" + std::to_string(denominator); }
};

struct ScriptedConstraint {
  Relation relation;
  bool required;
  Strength strength;
  Fraction constant;                            // the last one the script gives it
  std::vector<std::pair<Fraction, int>> terms;  // coefficient, variable index
};

struct ScriptStep {
  enum Kind { add, remove, edit } kind;
  int constraint;
  Fraction constant;  // add, edit
};

struct HardScript {
  int variableCount = 0;
  std::vector<ScriptedConstraint> constraints;
  std::vector<ScriptStep> steps;
};

struct HardScriptShape {
  int maximumVariables = 40;
  int maximumTerms = 3;
  int editOdds = 6;        // an edit after one step in this many
  bool staysFirst = true;  // as the layout engine adds them
  // Levels of the optional constraints besides the stays: 1 (strong) or 3.
  int optionalLevels = 3;
  // Coefficients from 1/3, 1/10, 3/2, 1/2 and whole numbers, or whole numbers alone.
  bool fractionalCoefficients = true;
};

HardScript generateHardScript(std::mt19937& random, const HardScriptShape& shape);

// The script played on a solver, and what came of it.
struct PlayedScript {
  std::vector<SolverStatus> statuses;  // per step
  std::vector<double> values;          // per variable, at the end
  std::vector<bool> held;              // per constraint, at the end, as the solver tells
  std::vector<Fraction> constants;     // per constraint, the constant the solver holds
  // The largest broken required constraint after any call, relative to the
  // magnitudes of its terms.
  double worstRequiredResidual = 0.0;
};

// With `checked`, each call that answers ok is followed by checkSolution,
// as a caller does before it uses the values; its status is the call's.
PlayedScript play(const HardScript& script, bool checked = true);

// The constraints the solver held at the end of each script, for
// kiwi_oracle.py: "case <variables> hard" (with " exact" for the exact
// check alone), then
// "c <le|eq|ge> <strength>[:<weight>] <constant> [<coefficient> <variable>]..."
// with fractions written "p/q", then "end".
std::string serialize(const std::vector<HardScript>& scripts, const std::vector<PlayedScript>& played, bool exactOnly);

}  // namespace platform::solver::testing
