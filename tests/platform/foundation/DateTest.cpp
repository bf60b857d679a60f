/*
 * Checks Date's two epochs and its interval arithmetic and ordering.
 */
#include "platform/foundation/Date.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DateTest, ReferenceDateIsTheStartOf2001InUnixTime) {
  // 978,307,200 seconds separate the Unix epoch from the 2001 reference date, in both directions.
  EXPECT_EQ(Date::fromTimeIntervalSince1970(978307200).timeIntervalSinceReferenceDate(), 0.0);
  EXPECT_EQ(Date::fromTimeIntervalSinceReferenceDate(0).timeIntervalSince1970(), 978307200.0);
}

TEST(DateTest, ArithmeticAndOrder) {
  const Date start = Date::fromTimeIntervalSinceReferenceDate(100);
  const Date later = start + 600;
  EXPECT_EQ(later.timeIntervalSince(start), 600);
  EXPECT_EQ(later - start, 600);
  EXPECT_LT(start, later);
  // Subtracting an interval from a Date gives a Date, while subtracting two Dates gives an
  // interval.
  EXPECT_EQ(later - 600, start);
}

}  // namespace
}  // namespace platform
