#include "platform/uikit/layout/solver/Contradiction.h"

#include <algorithm>
#include <cmath>

namespace platform::solver {

namespace {

// Shares of the magnitudes summed that rounding in the tableau's weights may
// leave: a weight this small beside the largest counts as zero, a variable
// that cancels to this share of its terms is gone, and the constant must
// stand out of its terms by more.
constexpr long double weightNoise = 1e-10L;
constexpr long double cancelledShare = 1e-9L;
constexpr long double gapShare = 1e-9L;

struct Sum {
  long double value = 0.0L;
  long double magnitude = 0.0L;

  void add(long double part) {
    value += part;
    magnitude += std::fabs(part);
  }
};

}  // namespace

void Contradiction::add(const Constraint& constraint, double constant, double weight) {
  if (weight != 0.0) {
    parts_.push_back(Part{&constraint, constant, weight});
  }
}

bool Contradiction::holds(const std::function<double(Variable)>& valueOf) const {
  long double largestWeight = 0.0L;
  for (const Part& part : parts_) {
    largestWeight = std::max(largestWeight, std::fabs(static_cast<long double>(part.weight)));
  }
  Sum constant;
  std::unordered_map<Variable, Sum> variables;
  std::vector<const Part*> weighted;
  for (const Part& part : parts_) {
    const long double weight = part.weight;
    if (std::fabs(weight) <= weightNoise * largestWeight) {
      continue;
    }
    weighted.push_back(&part);
    constant.add(weight * part.constant);
    for (const Term& term : part.constraint->expression().terms()) {
      variables[term.variable].add(weight * term.coefficient);
    }
  }
  // Oriented so the constant is positive: then each `<=` needs a positive
  // weight and each `>=` a negative one.
  const long double direction = constant.value < 0.0L ? -1.0L : 1.0L;
  const long double gap = direction * constant.value;
  if (gap <= gapShare * constant.magnitude) {
    return false;
  }
  for (const Part* part : weighted) {
    const long double weight = direction * part->weight;
    const Relation relation = part->constraint->relation();
    if ((relation == Relation::lessThanOrEqual && weight < 0.0L) ||
        (relation == Relation::greaterThanOrEqual && weight > 0.0L)) {
      return false;
    }
  }
  long double leftOver = 0.0L;
  for (const auto& [variable, sum] : variables) {
    if (std::fabs(sum.value) > cancelledShare * sum.magnitude) {
      return false;
    }
    leftOver += std::fabs(sum.value) * std::max(1.0L, std::fabs(static_cast<long double>(valueOf(variable))));
  }
  return leftOver < gap / 2;
}

}  // namespace platform::solver
