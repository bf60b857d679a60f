#pragma once

#include <string_view>

namespace platform::solver {

// What a solver operation came to. Anything but `ok` left the solver as it
// was before the call (its solution may have been re-optimised).
enum class SolverStatus {
  ok,
  // The required constraints cannot all hold together with this one.
  unsatisfiable,
  // A coefficient, constant or value that is not finite, or a bad strength.
  invalidInput,
  unknownConstraint,
  unknownEditVariable,
  duplicateEditVariable,
  // Edit variables must be optional: a required edit could never follow suggestions.
  requiredEditStrength,
  // The simplex did not settle (numerical trouble); the last feasible solution stays.
  internalError,
};

std::string_view describe(SolverStatus status);

}  // namespace platform::solver
