#include "platform/uikit/layout/solver/Rational.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace platform::solver {
namespace {

constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// A coefficient written as a decimal or a fraction of a width is read as
// that fraction, not as the binary fraction the double is; integers and
// what is far from any simple fraction stay as they are.
TEST(RationalTest, DoublesAreReadAsTheSimpleFractionsTheyStandFor) {
  struct Case {
    double value;
    Rational expected;
  };
  const Case cases[] = {
      {0.1, Rational(1) / 10},
      {1.0 / 3, Rational(1) / 3},
      {-0.7, Rational(-7) / 10},
      {0.1 * 3, Rational(3) / 10},  // 0.30000000000000004
      {12345678.9, Rational(123456789) / 10},
      {1.0 / 3 * 1e6, Rational(1000000) / 3},
      {-42.0, Rational(-42)},
      {1e20, Rational::exactly(1e20)},  // past 64 bits, still exact
      {0.0, Rational(0)},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(simpleFraction(each.value), each.expected) << each.value;
    EXPECT_NEAR(simpleFraction(each.value).toDouble(), each.value, 1e-15 * std::fabs(each.value)) << each.value;
  }
  // The exact binary value of 0.1 is another number.
  EXPECT_NE(Rational::exactly(0.1), simpleFraction(0.1));
  EXPECT_EQ(Rational::exactly(0.1).toDouble(), 0.1);
}

// Results that outgrow 64 bits continue exactly, and come back to the small
// form when they fit again, equal to the same value computed small.
TEST(RationalTest, ArithmeticStaysExactPast64Bits) {
  const Rational tiny = Rational(1) / largest;
  const Rational square = tiny * tiny;
  EXPECT_GT(square, Rational(0));
  EXPECT_LT(square, tiny);
  EXPECT_EQ(square / tiny, tiny);

  Rational sum = Rational(largest);
  sum += 1;
  EXPECT_GT(sum, Rational(largest));
  sum -= 2;
  EXPECT_EQ(sum, Rational(largest - 1));

  // Denominators whose product overflows: 1/p + 1/q with large primes.
  const Rational first = Rational(1) / 4294967291;
  const Rational second = Rational(1) / 4294967279;
  const Rational both = first + second;
  EXPECT_EQ(both - second, first);
  EXPECT_EQ((both * 4294967291) * 4294967279, Rational(4294967291 + std::int64_t{4294967279}));
  EXPECT_DOUBLE_EQ(both.toDouble(), 1.0 / 4294967291 + 1.0 / 4294967279);

  EXPECT_EQ(-Rational(std::numeric_limits<std::int64_t>::min()) - 1, Rational(largest));
  EXPECT_EQ((Rational(1) / 3 + Rational(1) / 6), Rational(1) / 2);
  EXPECT_EQ((Rational(-2) / 4).sign(), -1);
}

}  // namespace
}  // namespace platform::solver
