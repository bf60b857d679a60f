#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/uikit/layout/solver/Constraint.h"
#include "platform/uikit/layout/solver/Variable.h"

namespace platform::solver {

// A weighted sum of required constraints that no values can meet (Farkas'
// lemma): the variables cancel out of it, its constant does not, and each
// inequality is weighted in the direction that keeps it, so every solution
// would make the sum both at most zero and the constant. The solver reads
// the weights off a tableau row that claims its constraints contradict each
// other, then checks the claim here against the constraints as given, in
// extended precision: a row made up by rounding fails the check, and the
// solver refuses nothing on its word alone. A plain value.
class Contradiction {
public:
  // `constant` replaces the expression's constant.
  void add(const Constraint& constraint, double constant, double weight);

  // Whether the sum proves the constraints cannot all hold. `valueOf` gives
  // the size variables have now: what is left of a variable after the
  // cancelling, times that, must not explain the constant away.
  bool holds(const std::function<double(Variable)>& valueOf) const;

private:
  struct Part {
    const Constraint* constraint;
    double constant;
    double weight;
  };
  std::vector<Part> parts_;
};

}  // namespace platform::solver
