#pragma once

#include "platform/uikit/layout/solver/Expression.h"
#include "platform/uikit/layout/solver/Strength.h"

namespace platform::solver {

enum class Relation { lessThanOrEqual, equal, greaterThanOrEqual };

// "expression relation 0" at a strength: what the solver is asked to hold.
// Built from two sides, it keeps their difference. A plain value.
class Constraint {
public:
  Constraint(Expression expression, Relation relation, Strength strength = Strength::required())
      : expression_(std::move(expression)), relation_(relation), strength_(strength) {}
  Constraint(const Expression& left, Relation relation, const Expression& right,
             Strength strength = Strength::required())
      : Constraint(left - right, relation, strength) {}

  const Expression& expression() const { return expression_; }
  Relation relation() const { return relation_; }
  const Strength& strength() const { return strength_; }

private:
  Expression expression_;
  Relation relation_;
  Strength strength_;
};

}  // namespace platform::solver
