/*
 * Checks randomInt over the half-open range from lower to upper. With a scripted generator it
 * rejects draws that would bias the result and maps the rest by remainder; with the system
 * generator it stays in range; an empty range is a fatal stop.
 */
#include "platform/swift/RandomNumberGenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "tests/support/FatalErrorTrap.h"

namespace platform {
namespace {

// Hands out the given draws in order.
struct ScriptedGenerator {
  std::vector<std::uint64_t> draws;
  std::size_t used = 0;
  // at throws once the script runs out, so a case drawing more than expected fails instead of
  // reading past the end.
  std::uint64_t next() { return draws.at(used++); }
};

TEST(RandomNumberGeneratorTest, DrawsFromTheIncompleteLastCycleAreRejected) {
  // 2^64 mod 65 = 16: draws 0...15 would favour the low results.
  ScriptedGenerator generator{{0, 15, 16}};
  // 0 and 15 fall in the rejected part and 16 is accepted, giving 32 + 16 = 48.
  EXPECT_EQ(randomInt(32, 97, generator), 32 + 16 % 65);
  EXPECT_EQ(generator.used, 3U);
}

TEST(RandomNumberGeneratorTest, MapsAcceptedDrawsOntoTheRange) {
  // For 0..65, 202 % 65 = 7. For -5..5 the span is 10 and 2^64 mod 10 = 6, so the top draw is
  // accepted and gives -5 + 5 = 0. A span of 1 maps every draw to 7. The full range spans 2^64 -
  // 1, so only draw 0 is rejected and 1 gives min + 1.
  const struct {
    std::int64_t lower, upper;
    std::uint64_t draw;
    std::int64_t expected;
  } cases[] = {
      {0, 65, 65 * 3 + 7, 7},
      {-5, 5, std::numeric_limits<std::uint64_t>::max(),
       -5 + static_cast<std::int64_t>(std::numeric_limits<std::uint64_t>::max() % 10)},
      {7, 8, 12345, 7},
      {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 1,
       std::numeric_limits<std::int64_t>::min() + 1},
  };
  for (const auto& row : cases) {
    ScriptedGenerator generator{{row.draw}};
    EXPECT_EQ(randomInt(row.lower, row.upper, generator), row.expected) << row.lower << ".." << row.upper;
  }
}

TEST(RandomNumberGeneratorTest, SystemDrawsStayInTheHalfOpenRange) {
  bool sawLowest = false;
  bool sawHighest = false;
  // ASSERT_LT proves 3 is never produced, and seeing both 0 and 2 over 2000 draws shows each end
  // of the range is reachable.
  for (int draw = 0; draw < 2000; ++draw) {
    const std::int64_t value = randomInt(0, 3);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 3);
    sawLowest |= value == 0;
    sawHighest |= value == 2;
  }
  EXPECT_TRUE(sawLowest);
  EXPECT_TRUE(sawHighest);
}

TEST(RandomNumberGeneratorTest, AnEmptyRangeIsAFatalStop) {
  morvik::testing::FatalErrorTrap trap;
  // Equal bounds and reversed bounds both count as empty.
  EXPECT_THROW(randomInt(5, 5), morvik::testing::FatalErrorRaised);
  EXPECT_THROW(randomInt(6, 5), morvik::testing::FatalErrorRaised);
}

}  // namespace
}  // namespace platform
