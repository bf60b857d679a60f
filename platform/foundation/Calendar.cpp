/*
 * Converts between platform dates and Gregorian fields through ICU. Each public method builds a
 * fresh ICU calendar in the stored zone, sets its time or fields, and reads back. Dates are split
 * into whole milliseconds, which ICU takes, and a sub-millisecond remainder, which dateByAdding
 * puts back after the arithmetic. Fields map through calendarField and componentField, and months
 * shift by one between the ICU and platform conventions. Errors gather in one UErrorCode per call:
 * date and dateByAdding return nullopt when any step failed, while dateComponents leaves a field
 * absent once the status has failed.
 */
#include "platform/foundation/Calendar.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>
#include <memory>

namespace platform {
namespace {

constexpr double millisecondsPerSecond = 1000.0;

// The final return is reached only for a value outside the enumerators, and it falls back to
// seconds.
UCalendarDateFields calendarField(Calendar::Component component) {
  switch (component) {
    case Calendar::Component::year:
      return UCAL_YEAR;
    case Calendar::Component::month:
      return UCAL_MONTH;
    case Calendar::Component::day:
      // UCAL_DATE is the day of the month.
      return UCAL_DATE;
    case Calendar::Component::hour:
      // The 24-hour field, 0 to 23, so that hour 13 stays 13 rather than 1.
      return UCAL_HOUR_OF_DAY;
    case Calendar::Component::minute:
      return UCAL_MINUTE;
    case Calendar::Component::second:
      return UCAL_SECOND;
  }
  return UCAL_SECOND;
}

// ICU counts months from 0, the platform from 1.
int platformValue(Calendar::Component component, int calendarValue) {
  return component == Calendar::Component::month ? calendarValue + 1 : calendarValue;
}

// The inverse of platformValue: month 1 (January) becomes ICU's 0.
int calendarValue(Calendar::Component component, int platformValue) {
  return component == Calendar::Component::month ? platformValue - 1 : platformValue;
}

// Returns a reference to the matching optional member, so it serves both const and mutable
// DateComponents. dateComponents writes through it and date reads through it.
template <typename Components>
auto& componentField(Components& components, Calendar::Component component) {
  switch (component) {
    case Calendar::Component::year:
      return components.year;
    case Calendar::Component::month:
      return components.month;
    case Calendar::Component::day:
      return components.day;
    case Calendar::Component::hour:
      return components.hour;
    case Calendar::Component::minute:
      return components.minute;
    case Calendar::Component::second:
      return components.second;
  }
  return components.second;
}

// ICU dates are whole milliseconds; the part of a second below them is kept
// aside so that arithmetic gives it back unchanged.
struct SplitDate {
  UDate milliseconds;
  TimeInterval belowMillisecond;
};

// Uses floor rather than truncation, so the remainder stays in [0, 1 ms) before 1970 too. For
// example, -0.0015 s floors to -2 ms and leaves 0.0005 s.
SplitDate split(const Date& date) {
  const double milliseconds = std::floor(date.timeIntervalSince1970() * millisecondsPerSecond);
  return {milliseconds, date.timeIntervalSince1970() - milliseconds / millisecondsPerSecond};
}

Date joined(UDate milliseconds, TimeInterval belowMillisecond) {
  return Date::fromTimeIntervalSince1970(milliseconds / millisecondsPerSecond + belowMillisecond);
}

// GregorianCalendar adopts the zone pointer, so the calendar deletes it.
std::unique_ptr<icu::GregorianCalendar> makeCalendar(const TimeZone& timeZone, UErrorCode& status) {
  icu::TimeZone* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZone.identifier()));
  return std::make_unique<icu::GregorianCalendar>(zone, status);
}

}  // namespace

DateComponents Calendar::dateComponents(const std::set<Component>& components, const Date& date) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto calendar = makeCalendar(timeZone_, status);
  // Fields need only whole milliseconds, so the remainder is dropped here.
  calendar->setTime(split(date).milliseconds, status);
  DateComponents result;
  for (const Component component : components) {
    const int value = calendar->get(calendarField(component), status);
    // ICU calls do nothing once the status has failed, so every later field also stays absent.
    if (U_SUCCESS(status)) {
      componentField(result, component) = platformValue(component, value);
    }
  }
  return result;
}

std::optional<Date> Calendar::date(const DateComponents& components) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto calendar = makeCalendar(timeZone_, status);
  // A new calendar starts at the current time. Without clear(), its milliseconds, which no step
  // below sets, would leak into the result.
  calendar->clear();
  struct Field {
    Component component;
    int smallest;
  };
  // Absent fields take their smallest value, so a lone year gives the first moment of that year.
  for (const auto [component, smallest] :
       {Field{Component::year, 1}, Field{Component::month, 1}, Field{Component::day, 1}, Field{Component::hour, 0},
        Field{Component::minute, 0}, Field{Component::second, 0}}) {
    const int value = componentField(components, component).value_or(smallest);
    calendar->set(calendarField(component), calendarValue(component, value));
  }
  // The calendar is lenient, so out-of-range fields carry over here instead of failing.
  const UDate milliseconds = calendar->getTime(status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  // The fields hold whole seconds, so there is no sub-millisecond part to restore.
  return joined(milliseconds, 0);
}

std::optional<Date> Calendar::dateByAdding(Component component, int value, const Date& date) const {
  UErrorCode status = U_ZERO_ERROR;
  const auto calendar = makeCalendar(timeZone_, status);
  const SplitDate start = split(date);
  calendar->setTime(start.milliseconds, status);
  calendar->add(calendarField(component), value, status);
  const UDate milliseconds = calendar->getTime(status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  // Reattaches the remainder, so adding one hour to x.0000005 s keeps the trailing half
  // microsecond.
  return joined(milliseconds, start.belowMillisecond);
}

}  // namespace platform
