/*
 * Combines linear expressions by appending terms, never merging them, so a variable may recur
 * until the solver sums it; the free operators copy their left operand and reuse the compound
 * ones.
 */
#include "platform/uikit/layout/solver/Expression.h"

namespace platform::solver {

Expression& Expression::operator+=(const Expression& other) {
  // With room reserved no push_back reallocates, so `e += e` reads its own terms intact and
  // appends them once.
  terms_.reserve(terms_.size() + other.terms_.size());
  for (const Term& term : other.terms_) {
    terms_.push_back(term);
  }
  constant_ += other.constant_;
  return *this;
}

Expression& Expression::operator-=(const Expression& other) {
  terms_.reserve(terms_.size() + other.terms_.size());
  for (const Term& term : other.terms_) {
    terms_.push_back(Term{term.variable, -term.coefficient});
  }
  constant_ -= other.constant_;
  return *this;
}

Expression& Expression::operator*=(double factor) {
  for (Term& term : terms_) {
    term.coefficient *= factor;
  }
  constant_ *= factor;
  return *this;
}

Expression operator+(Expression left, const Expression& right) { return left += right; }
Expression operator-(Expression left, const Expression& right) { return left -= right; }
// Negation is scaling by -1, constant included.
Expression operator-(Expression expression) { return expression *= -1.0; }
Expression operator*(Expression expression, double factor) { return expression *= factor; }
Expression operator*(double factor, Expression expression) { return expression *= factor; }

}  // namespace platform::solver
