/*
 * Turns each solver status into a short English phrase for error messages and logs; the switch
 * lists every status without a default.
 */
#include "platform/uikit/layout/solver/SolverStatus.h"

namespace platform::solver {

std::string_view describe(SolverStatus status) {
  switch (status) {
    case SolverStatus::ok:
      return "ok";
    case SolverStatus::unsatisfiable:
      return "unsatisfiable required constraint";
    case SolverStatus::invalidInput:
      return "invalid input";
    case SolverStatus::unknownConstraint:
      return "unknown constraint";
    case SolverStatus::unknownEditVariable:
      return "unknown edit variable";
    case SolverStatus::duplicateEditVariable:
      return "duplicate edit variable";
    case SolverStatus::requiredEditStrength:
      return "edit variable with required strength";
    case SolverStatus::internalError:
      return "internal solver error";
  }
  // Reached only by a value that matches none of the listed statuses, such as one cast from an
  // integer.
  return "unknown status";
}

}  // namespace platform::solver
