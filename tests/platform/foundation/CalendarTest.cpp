/*
 * Checks how Calendar converts between Date instants and zone-local DateComponents, and how it
 * does date arithmetic. The isSameDay helper reduces two dates to year, month and day in
 * Calendar::current(), which CurrentTimeZoneOverride changes for the span of a scope. That lets
 * the tests show day boundaries following the current zone. The cases cover the 2001 reference
 * date, zone offsets, a day whose midnight was skipped by a clock change, carry-over of
 * out-of-range components, and adding minutes versus days or months across a daylight-saving jump.
 */
#include "platform/foundation/Calendar.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/support/CurrentTimeZoneOverride.h"

namespace platform {
namespace {

using Component = Calendar::Component;
using morvik::testing::CurrentTimeZoneOverride;

// Requesting only these components truncates a date to its local day, so two instants compare
// equal exactly when they fall on the same calendar day.
const std::set<Component> dayComponents{Component::year, Component::month, Component::day};
const std::set<Component> allComponents{Component::year, Component::month,  Component::day,
                                        Component::hour, Component::minute, Component::second};

// Dereferences the lookup result, so every identifier used in these tests must be one the
// time-zone database knows.
TimeZone zone(const char* identifier) { return *TimeZone::fromIdentifier(identifier); }

// The calendar-day test of a cached value: both dates reduced to their day in
// the current calendar, then compared.
bool isSameDay(const Date& stored, const Date& now) {
  const Calendar calendar = Calendar::current();
  const auto storedDay = calendar.date(calendar.dateComponents(dayComponents, stored));
  const auto today = calendar.date(calendar.dateComponents(dayComponents, now));
  // A day that fails to resolve to a date makes the dates count as different days rather than
  // equal.
  return storedDay && today && *storedDay == *today;
}

TEST(CalendarTest, ReferenceDateIsMidnightStartingTheYear2001InGMT) {
  const Calendar gmt(*TimeZone::fromSecondsFromGMT(0));
  EXPECT_EQ(gmt.dateComponents(allComponents, Date::fromTimeIntervalSinceReferenceDate(0)),
            (DateComponents{2001, 1, 1, 0, 0, 0}));
  EXPECT_EQ(gmt.date(DateComponents{.year = 2001, .month = 1, .day = 1}), Date::fromTimeIntervalSinceReferenceDate(0));
  // The Unix epoch comes out of the same calendar, so fromTimeIntervalSince1970(0) and the 2001
  // reference date sit on one timeline.
  EXPECT_EQ(gmt.date(DateComponents{.year = 1970, .month = 1, .day = 1}), Date::fromTimeIntervalSince1970(0));
}

TEST(CalendarTest, ComponentsAreLocalToTheZone) {
  const Date instant = Date::fromTimeIntervalSince1970(1710460800);  // 2024-03-15 00:00:00 UTC
  EXPECT_EQ(Calendar(zone("Europe/Moscow")).dateComponents(allComponents, instant),
            (DateComponents{2024, 3, 15, 3, 0, 0}));
  EXPECT_EQ(Calendar(zone("America/New_York")).dateComponents(allComponents, instant),
            (DateComponents{2024, 3, 14, 20, 0, 0}));
  // Only the requested component is filled in, and every other field of the result stays unset.
  EXPECT_EQ(Calendar(zone("America/New_York")).dateComponents({Component::day}, instant), (DateComponents{.day = 14}));
}

// A value stored a minute before local midnight is stale a minute after it,
// and the day boundary is the current zone's, not UTC's.
TEST(CalendarTest, SameDayChangesAtLocalMidnightOfTheCurrentZone) {
  for (const char* identifier : {"Europe/Moscow", "America/New_York"}) {
    const Calendar calendar(zone(identifier));
    // Local midnight is computed in the explicit zone before the override is made, so it does not
    // depend on the current zone.
    const Date midnight = *calendar.date(DateComponents{.year = 2024, .month = 3, .day = 15});
    const Date storedBefore = midnight - 60;
    // The override is scoped to one loop iteration, so each identifier's checks run with that zone
    // as the current one.
    CurrentTimeZoneOverride current(zone(identifier));
    EXPECT_TRUE(isSameDay(storedBefore, midnight - 1)) << identifier;
    EXPECT_FALSE(isSameDay(storedBefore, midnight)) << identifier;
    EXPECT_FALSE(isSameDay(storedBefore, midnight + 60)) << identifier;
    // 15 March 2024 has no clock change in either zone, so the day lasts 86,400 seconds and its
    // last second is midnight + 86,399.
    EXPECT_TRUE(isSameDay(midnight, midnight + 86399)) << identifier;
    EXPECT_FALSE(isSameDay(midnight, midnight + 86400)) << identifier;
  }
  // 23:59 and 00:01 in Moscow are the same afternoon in New York.
  const Date moscowMidnight =
      *Calendar(zone("Europe/Moscow")).date(DateComponents{.year = 2024, .month = 3, .day = 15});
  // Moscow midnight is 21:00 UTC, which is 17:00 in New York on 14 March. The instants a minute
  // either side are 16:59 and 17:01 there.
  CurrentTimeZoneOverride newYork(zone("America/New_York"));
  EXPECT_TRUE(isSameDay(moscowMidnight - 60, moscowMidnight + 60));
}

TEST(CalendarTest, DayWithoutMidnightStartsWhenTheClockJumps) {
  // São Paulo moved its clocks from 00:00 to 01:00 on 2018-11-04.
  const Calendar saoPaulo(zone("America/Sao_Paulo"));
  const Date start = *saoPaulo.date(DateComponents{.year = 2018, .month = 11, .day = 4});
  // With midnight skipped, the first moment of the day is the jump target, 01:00 local.
  EXPECT_EQ(start, Date::fromTimeIntervalSince1970(1541300400));  // 03:00 UTC, 01:00 local
  EXPECT_EQ(saoPaulo.dateComponents(allComponents, start), (DateComponents{2018, 11, 4, 1, 0, 0}));
  CurrentTimeZoneOverride current(zone("America/Sao_Paulo"));
  // One second before the jump is still 3 November locally, so that second lies on another day.
  EXPECT_FALSE(isSameDay(start - 1, start));
  EXPECT_TRUE(isSameDay(start, start + 3600));
}

TEST(CalendarTest, DateFromComponentsCarriesOverAndDefaults) {
  const Calendar gmt(*TimeZone::fromSecondsFromGMT(0));
  // Month 13 of 2023 carries into January 2024 instead of failing.
  EXPECT_EQ(gmt.dateComponents(dayComponents, *gmt.date(DateComponents{.year = 2023, .month = 13, .day = 1})),
            (DateComponents{.year = 2024, .month = 1, .day = 1}));
  // 2024 is a leap year, so February has 29 days and day 30 spills into 1 March.
  EXPECT_EQ(gmt.dateComponents(dayComponents, *gmt.date(DateComponents{.year = 2024, .month = 2, .day = 30})),
            (DateComponents{.year = 2024, .month = 3, .day = 1}));
  // Components that are not given default to the start of their range, which here is midnight on 1
  // January.
  EXPECT_EQ(gmt.dateComponents(allComponents, *gmt.date(DateComponents{.year = 2024})),
            (DateComponents{2024, 1, 1, 0, 0, 0}));
}

TEST(CalendarTest, AddingMinutesAddsElapsedTimeExactly) {
  const Calendar newYork(zone("America/New_York"));
  // The fractional part is kept, so the exact-equality checks below also show that minute
  // arithmetic does not round.
  const Date now = Date::fromTimeIntervalSinceReferenceDate(731000000.123456);
  // Ten minutes are 600 seconds, and minus ninety minutes are −5,400 seconds.
  EXPECT_EQ(newYork.dateByAdding(Component::minute, 10, now), now + 600);
  EXPECT_EQ(newYork.dateByAdding(Component::minute, -90, now), now - 5400);
  // Across the spring-forward hour ten minutes are still six hundred seconds.
  const Date beforeJump = Date::fromTimeIntervalSince1970(1710053700);  // 2024-03-10 01:55 EST
  const Date after = *newYork.dateByAdding(Component::minute, 10, beforeJump);
  EXPECT_EQ(after, beforeJump + 600);
  // 01:55 EST plus 600 seconds would read 02:05, an hour the clocks skip that night, so the local
  // time shown is 03:05 EDT.
  EXPECT_EQ(newYork.dateComponents({Component::hour, Component::minute}, after),
            (DateComponents{.hour = 3, .minute = 5}));
}

TEST(CalendarTest, AddingDaysAndMonthsKeepsTheLocalTime) {
  const Calendar newYork(zone("America/New_York"));
  // Noon on 9 March is EST. The next noon, on 10 March, is EDT, so one calendar day spans only 23
  // hours of elapsed time.
  const Date noon = *newYork.date(DateComponents{2024, 3, 9, 12, 0, 0});
  const Date nextNoon = *newYork.dateByAdding(Component::day, 1, noon);
  EXPECT_EQ(nextNoon - noon, 23 * 3600);
  const Date endOfJanuary = *newYork.date(DateComponents{.year = 2024, .month = 1, .day = 31});
  // Adding a month to 31 January clamps to the last day of February, which is the 29th in 2024,
  // rather than overflowing into March.
  EXPECT_EQ(newYork.dateComponents(dayComponents, *newYork.dateByAdding(Component::month, 1, endOfJanuary)),
            (DateComponents{.year = 2024, .month = 2, .day = 29}));
}

}  // namespace
}  // namespace platform
