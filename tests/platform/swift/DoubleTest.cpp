/*
 * Checks that doubleDescription gives the text the language prints for a double, and that this
 * text parses back to the very same value.
 */
#include "platform/swift/Double.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <string>

namespace platform {
namespace {

struct DoubleCase {
  double value;
  const char* description;
};

TEST(DoubleTest, DescriptionMatchesTheLanguage) {
  // Whole numbers keep a trailing .0, and other values use the fewest digits that identify them,
  // as 0.1 + 0.2 shows. Values below 0.0001 or from 1e16 up switch to exponent form with a sign
  // and at least two exponent digits, while 9999999999999998.0, just below, stays fixed.
  const DoubleCase cases[] = {
      {48.0, "48.0"},
      {40, "40.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3.0, "0.3333333333333333"},
      {100.0, "100.0"},
      {123456789.125, "123456789.125"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {0.000012345, "1.2345e-05"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e16, "1e+16"},
      {1.5e16, "1.5e+16"},
      {1e100, "1e+100"},
      {-1e-300, "-1e-300"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::infinity(), "-inf"},
      {std::numeric_limits<double>::quiet_NaN(), "nan"},
  };
  for (const auto& [value, description] : cases) {
    EXPECT_EQ(doubleDescription(value), description) << description;
  }
}

TEST(DoubleTest, DescriptionReadsBackAsTheSameValue) {
  for (const double value : {0.1, 2.0 / 3.0, 1e-5 / 3.0, 123456.789e10, 5e-324, 1.7976931348623157e308}) {
    const std::string text = doubleDescription(value);
    double readBack = 0;
    // from_chars leaves readBack at 0 when it cannot parse, and no value here is 0, so text that
    // does not parse fails the check.
    std::from_chars(text.data(), text.data() + text.size(), readBack);
    EXPECT_EQ(readBack, value) << text;
  }
}

}  // namespace
}  // namespace platform
