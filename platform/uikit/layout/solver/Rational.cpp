#include "platform/uikit/layout/solver/Rational.h"

#include <bit>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <limits>
#include <utility>

namespace platform::solver {

namespace {

using Integer = boost::multiprecision::cpp_int;
__extension__ typedef __int128 Signed128;
__extension__ typedef unsigned __int128 Unsigned128;

// The small form keeps magnitudes up to this, so negating never overflows.
constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();

std::uint64_t magnitude(std::int64_t value) { return value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value); }

// Binary GCD: shifts and subtractions, no division.
std::uint64_t gcd(std::uint64_t first, std::uint64_t second) {
  if (first == 0 || second == 0) {
    return first | second;
  }
  const int shift = std::countr_zero(first | second);
  first >>= std::countr_zero(first);
  do {
    second >>= std::countr_zero(second);
    if (first > second) {
      std::swap(first, second);
    }
    second -= first;
  } while (second != 0);
  return first << shift;
}

Integer integerOf(Unsigned128 value) {
  Integer integer(std::uint64_t(value >> 64));
  integer <<= 64;
  integer += std::uint64_t(value);
  return integer;
}

// Exact fractions: the continued fraction of the interval [low, high]
// shared by both ends, closed by the smallest integer that fits where they
// part, is the fraction in it with the smallest denominator (0 < low < high).
using Exact = boost::multiprecision::cpp_rational;

Exact simplestBetween(Exact low, Exact high) {
  // The continued fraction so far, as the matrix [[p, p'], [q, q']] that
  // maps what remains, x, to (p x + p') / (q x + q').
  Integer p = 1, previousP = 0, q = 0, previousQ = 1;
  for (;;) {
    const Integer whole = boost::multiprecision::numerator(low) / boost::multiprecision::denominator(low);
    const bool wholeFits = Exact(whole) == low || Exact(whole + 1) <= high;
    const Integer term = Exact(whole) == low ? whole : (wholeFits ? Integer(whole + 1) : whole);
    Integer nextP = term * p + previousP;
    Integer nextQ = term * q + previousQ;
    previousP = std::exchange(p, std::move(nextP));
    previousQ = std::exchange(q, std::move(nextQ));
    if (wholeFits) {
      return Exact(p, q);
    }
    // What remains lies in [1 / (high - whole), 1 / (low - whole)].
    Exact nextLow = 1 / (high - whole);
    high = 1 / (low - whole);
    low = std::move(nextLow);
  }
}

// How far from the double the fraction may lie, as a share of the double:
// 2^-44, a few dozen units in its last place. Far more than the rounding of
// the few operations a caller works a coefficient out with, far less than
// any difference a layout means.
constexpr int readingBits = 44;

}  // namespace

struct Rational::Big {
  Exact value;
};

struct Rational::Wide {
  bool negative;
  Unsigned128 numerator;
  Unsigned128 denominator;
};

Rational::Rational(std::int64_t integer) {
  if (magnitude(integer) <= largest) {
    numerator_ = integer;
  } else {
    store(Big{Exact(integer)});
  }
}

Rational::Rational(const Rational& other)
    : numerator_(other.numerator_),
      denominator_(other.denominator_),
      big_(other.isSmall() ? nullptr : std::make_unique<Big>(*other.big_)) {}

Rational& Rational::operator=(const Rational& other) {
  if (this != &other) {
    numerator_ = other.numerator_;
    denominator_ = other.denominator_;
    big_ = other.isSmall() ? nullptr : std::make_unique<Big>(*other.big_);
  }
  return *this;
}

Rational::Rational() = default;
Rational::Rational(Rational&& other) noexcept = default;
Rational& Rational::operator=(Rational&& other) noexcept = default;
Rational::~Rational() = default;

Rational Rational::exactly(double value) {
  Rational result;
  if (value == std::trunc(value) && std::fabs(value) <= double(std::uint64_t{1} << 62)) {
    result.numerator_ = std::int64_t(value);
  } else {
    result.store(Big{Exact(value)});
  }
  return result;
}

void Rational::store(Big value) {
  const Integer& numerator = boost::multiprecision::numerator(value.value);
  const Integer& denominator = boost::multiprecision::denominator(value.value);
  if (abs(numerator) <= largest && denominator <= largest) {
    numerator_ = numerator.convert_to<std::int64_t>();
    denominator_ = denominator.convert_to<std::int64_t>();
    big_.reset();
  } else {
    numerator_ = 0;
    denominator_ = 1;
    big_ = std::make_unique<Big>(std::move(value));
  }
}

void Rational::store(const Wide& value) {
  if (value.numerator == 0) {
    numerator_ = 0;
    denominator_ = 1;
    big_.reset();
  } else if (value.numerator <= largest && value.denominator <= largest) {
    const auto numerator = std::int64_t(value.numerator);
    numerator_ = value.negative ? -numerator : numerator;
    denominator_ = std::int64_t(value.denominator);
    big_.reset();
  } else {
    Integer numerator = integerOf(value.numerator);
    if (value.negative) {
      numerator = -numerator;
    }
    // Already in lowest terms; the constructor reduces once more.
    store(Big{Exact(numerator, integerOf(value.denominator))});
  }
}

Rational::Big Rational::toBig() const { return isSmall() ? Big{Exact(numerator_, denominator_)} : *big_; }

int Rational::sign() const {
  if (!isSmall()) {
    return big_->value.sign();
  }
  return (numerator_ > 0) - (numerator_ < 0);
}

double Rational::toDouble() const {
  constexpr std::uint64_t exactInDouble = std::uint64_t{1} << 53;
  if (isSmall() && magnitude(numerator_) <= exactInDouble && std::uint64_t(denominator_) <= exactInDouble) {
    return double(numerator_) / double(denominator_);  // one rounding
  }
  return toBig().value.convert_to<double>();
}

// Knuth's addition: divide by the denominators' common factor first, so
// that the sum is in lowest terms after one more small division.
Rational& Rational::operator+=(const Rational& other) {
  if (!isSmall() || !other.isSmall()) {
    store(Big{toBig().value + other.toBig().value});
    return *this;
  }
  const auto denominator = std::uint64_t(denominator_);
  const auto otherDenominator = std::uint64_t(other.denominator_);
  const std::uint64_t common = gcd(denominator, otherDenominator);
  const std::uint64_t mine = denominator / common;
  const std::uint64_t theirs = otherDenominator / common;
  const Signed128 sum = Signed128(numerator_) * Signed128(theirs) + Signed128(other.numerator_) * Signed128(mine);
  Wide result{sum < 0, Unsigned128(sum < 0 ? -sum : sum), Unsigned128(mine) * otherDenominator};
  if (common != 1 && result.numerator != 0) {
    const std::uint64_t shared = gcd(std::uint64_t(result.numerator % common), common);
    result.numerator /= shared;
    result.denominator /= shared;
  }
  store(result);
  return *this;
}

Rational& Rational::operator*=(const Rational& other) {
  if (!isSmall() || !other.isSmall()) {
    store(Big{toBig().value * other.toBig().value});
    return *this;
  }
  const std::uint64_t first = gcd(magnitude(numerator_), std::uint64_t(other.denominator_));
  const std::uint64_t second = gcd(magnitude(other.numerator_), std::uint64_t(denominator_));
  store(Wide{(numerator_ < 0) != (other.numerator_ < 0),
             Unsigned128(magnitude(numerator_) / first) * (magnitude(other.numerator_) / second),
             Unsigned128(std::uint64_t(denominator_) / second) * (std::uint64_t(other.denominator_) / first)});
  return *this;
}

Rational& Rational::operator/=(const Rational& other) {
  if (!isSmall() || !other.isSmall()) {
    store(Big{toBig().value / other.toBig().value});
    return *this;
  }
  const std::uint64_t numerators = gcd(magnitude(numerator_), magnitude(other.numerator_));
  const std::uint64_t denominators = gcd(std::uint64_t(denominator_), std::uint64_t(other.denominator_));
  store(Wide{(numerator_ < 0) != (other.numerator_ < 0),
             Unsigned128(magnitude(numerator_) / numerators) * (std::uint64_t(other.denominator_) / denominators),
             Unsigned128(std::uint64_t(denominator_) / denominators) * (magnitude(other.numerator_) / numerators)});
  return *this;
}

Rational operator-(Rational value) {
  if (value.isSmall()) {
    value.numerator_ = -value.numerator_;
  } else {
    value.big_->value = -value.big_->value;
  }
  return value;
}

bool operator==(const Rational& left, const Rational& right) {
  // Both in lowest terms, and a value that fits the small form has it.
  if (left.isSmall() != right.isSmall()) {
    return false;
  }
  if (left.isSmall()) {
    return left.numerator_ == right.numerator_ && left.denominator_ == right.denominator_;
  }
  return left.big_->value == right.big_->value;
}

std::strong_ordering operator<=>(const Rational& left, const Rational& right) {
  if (!left.isSmall() || !right.isSmall()) {
    const Rational::Big first = left.toBig();
    const Rational::Big second = right.toBig();
    return first.value < second.value    ? std::strong_ordering::less
           : first.value == second.value ? std::strong_ordering::equal
                                         : std::strong_ordering::greater;
  }
  return Signed128(left.numerator_) * right.denominator_ <=> Signed128(right.numerator_) * left.denominator_;
}

Rational simpleFraction(double value) {
  if (value == std::trunc(value)) {
    return Rational::exactly(value);  // integers are exact, however large
  }
  const Exact exact(std::fabs(value));
  const Exact reach = exact / Exact(Integer(1) << readingBits);
  Rational simplest;
  simplest.store(Rational::Big{simplestBetween(exact - reach, exact + reach)});
  return value < 0.0 ? -simplest : simplest;
}

}  // namespace platform::solver
