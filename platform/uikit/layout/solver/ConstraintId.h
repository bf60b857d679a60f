#pragma once

#include <cstdint>

namespace platform::solver {

// The solver's handle for a constraint it holds, given out in creation order.
struct ConstraintId {
  std::uint64_t value = 0;

  friend bool operator==(ConstraintId, ConstraintId) = default;
  friend auto operator<=>(ConstraintId, ConstraintId) = default;
};

}  // namespace platform::solver
