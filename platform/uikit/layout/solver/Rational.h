#pragma once

#include <compare>
#include <cstdint>
#include <memory>

namespace platform::solver {

// An exact fraction, kept in lowest terms with a positive denominator. While
// numerator and denominator fit in 64 bits, the common case, it computes
// with machine integers; beyond that with integers as large as they need to
// be, which costs far more. Only the rare solve that rounding spoils uses
// it (ExactSimplex). A plain value.
class Rational {
public:
  Rational();
  Rational(std::int64_t integer);                             // NOLINT: reads as arithmetic
  Rational(int integer) : Rational(std::int64_t{integer}) {}  // NOLINT: reads as arithmetic
  // A double is read with exactly() or simpleFraction(), never by truncation.
  Rational(double) = delete;
  Rational(const Rational& other);
  Rational(Rational&& other) noexcept;
  Rational& operator=(const Rational& other);
  Rational& operator=(Rational&& other) noexcept;
  ~Rational();

  // The exact value of a finite double.
  static Rational exactly(double value);

  int sign() const;
  // The double nearest to the fraction.
  double toDouble() const;

  Rational& operator+=(const Rational& other);
  Rational& operator-=(const Rational& other) { return *this += -other; }
  Rational& operator*=(const Rational& other);
  // `other` must not be zero.
  Rational& operator/=(const Rational& other);

  friend Rational operator+(Rational left, const Rational& right) { return left += right; }
  friend Rational operator-(Rational left, const Rational& right) { return left -= right; }
  friend Rational operator*(Rational left, const Rational& right) { return left *= right; }
  friend Rational operator/(Rational left, const Rational& right) { return left /= right; }
  friend Rational operator-(Rational value);
  friend bool operator==(const Rational& left, const Rational& right);
  friend std::strong_ordering operator<=>(const Rational& left, const Rational& right);
  friend Rational simpleFraction(double value);

private:
  struct Big;   // the unbounded form
  struct Wide;  // a result of two small ones, in 128 bits

  bool isSmall() const { return big_ == nullptr; }
  // Take a result in lowest terms in whichever form fits it.
  void store(Big value);
  void store(const Wide& value);
  Big toBig() const;

  std::int64_t numerator_ = 0;  // the small form; 0/1 while big_ holds the value
  std::int64_t denominator_ = 1;
  std::unique_ptr<Big> big_;
};

// The fraction with the smallest denominator within a few dozen units in the
// last place of `value` (which must be finite), so that numbers a caller
// meant as simple fractions (0.1, 1/3, 7/10 of a width) are read as those:
// read as the binary fractions the doubles are, a copy of a constraint
// scaled by 0.1 would contradict the original by a hair.
Rational simpleFraction(double value);

}  // namespace platform::solver
