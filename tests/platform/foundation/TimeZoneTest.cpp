/*
 * Tests TimeZone lookup by identifier and by fixed offset, offsets that follow the dated rules of
 * a named zone, and replacing TimeZone::current() while a CurrentTimeZoneOverride is alive.
 */
#include "platform/foundation/TimeZone.h"

#include <gtest/gtest.h>

#include "tests/support/CurrentTimeZoneOverride.h"

namespace platform {
namespace {

TEST(TimeZoneTest, KnownAndUnknownIdentifiers) {
  EXPECT_EQ(TimeZone::fromIdentifier("Europe/Moscow")->identifier(), "Europe/Moscow");
  EXPECT_EQ(TimeZone::fromIdentifier("GMT+0300")->identifier(), "GMT+0300");
  EXPECT_TRUE(TimeZone::fromIdentifier("UTC").has_value());
  EXPECT_FALSE(TimeZone::fromIdentifier("Nowhere/City").has_value());
  EXPECT_FALSE(TimeZone::fromIdentifier("").has_value());
}

TEST(TimeZoneTest, FixedOffsetsAreNamedLikeThePlatformAndBounded) {
  // Fixed-offset names are GMT plus sign, hours and minutes, with seconds appended only when they
  // are nonzero. So 3601 seconds gives GMT+010001 and zero gives plain GMT. An offset more than
  // eighteen hours either way gives no zone.
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(0)->identifier(), "GMT");
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(3 * 3600)->identifier(), "GMT+0300");
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(-(9 * 3600 + 30 * 60))->identifier(), "GMT-0930");
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(3600 + 1)->identifier(), "GMT+010001");
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(18 * 3600)->identifier(), "GMT+1800");
  EXPECT_FALSE(TimeZone::fromSecondsFromGMT(18 * 3600 + 1).has_value());
  EXPECT_FALSE(TimeZone::fromSecondsFromGMT(-18 * 3600 - 1).has_value());
  const Date any = Date::fromTimeIntervalSinceReferenceDate(0);
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(-(9 * 3600 + 30 * 60))->secondsFromGMT(any), -(9 * 3600 + 30 * 60));
  EXPECT_EQ(TimeZone::fromSecondsFromGMT(3600 + 1)->secondsFromGMT(any), 3600 + 1);
}

TEST(TimeZoneTest, OffsetFollowsTheZoneRulesOfTheDate) {
  const TimeZone newYork = *TimeZone::fromIdentifier("America/New_York");
  // The two instants fall in winter and summer, so New York is on standard time for the first and
  // daylight time for the second.
  EXPECT_EQ(newYork.secondsFromGMT(Date::fromTimeIntervalSince1970(1704067200)), -5 * 3600);  // 2024-01-01
  EXPECT_EQ(newYork.secondsFromGMT(Date::fromTimeIntervalSince1970(1719792000)), -4 * 3600);  // 2024-07-01
  // Moscow kept +04:00 all year from 2011 to 2014.
  const TimeZone moscow = *TimeZone::fromIdentifier("Europe/Moscow");
  EXPECT_EQ(moscow.secondsFromGMT(Date::fromTimeIntervalSince1970(1356998400)), 4 * 3600);  // 2013-01-01
  EXPECT_EQ(moscow.secondsFromGMT(Date::fromTimeIntervalSince1970(1704067200)), 3 * 3600);  // 2024-01-01
}

TEST(TimeZoneTest, CurrentIsReplacedAndRestored) {
  const TimeZone before = TimeZone::current();
  const TimeZone tokyo = *TimeZone::fromIdentifier("Asia/Tokyo");
  {
    // Overrides nest. Leaving the inner scope restores the outer override's zone, and leaving the
    // outer scope restores the zone from before.
    morvik::testing::CurrentTimeZoneOverride override(tokyo);
    EXPECT_EQ(TimeZone::current(), tokyo);
    {
      morvik::testing::CurrentTimeZoneOverride inner(*TimeZone::fromSecondsFromGMT(0));
      EXPECT_EQ(TimeZone::current().identifier(), "GMT");
    }
    EXPECT_EQ(TimeZone::current(), tokyo);
  }
  EXPECT_EQ(TimeZone::current(), before);
}

}  // namespace
}  // namespace platform
