#pragma once

#include "platform/uikit/layout/solver/Terms.h"

namespace platform::solver {

// A linear expression: a sum of terms plus a constant. A variable may appear
// in more than one term; the solver adds them up. A plain value.
class Expression {
public:
  Expression() = default;
  Expression(double constant) : constant_(constant) {}            // NOLINT: reads as arithmetic
  Expression(Variable variable) : terms_{Term{variable, 1.0}} {}  // NOLINT: reads as arithmetic
  Expression(Term term) : terms_{term} {}                         // NOLINT: reads as arithmetic
  Expression(Terms terms, double constant) : terms_(std::move(terms)), constant_(constant) {}

  const Terms& terms() const { return terms_; }
  double constant() const { return constant_; }

  Expression& operator+=(const Expression& other);
  Expression& operator-=(const Expression& other);
  Expression& operator*=(double factor);

private:
  Terms terms_;
  double constant_ = 0.0;
};

Expression operator+(Expression left, const Expression& right);
Expression operator-(Expression left, const Expression& right);
Expression operator-(Expression expression);
Expression operator*(Expression expression, double factor);
Expression operator*(double factor, Expression expression);

}  // namespace platform::solver
