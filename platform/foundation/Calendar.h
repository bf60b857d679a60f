#pragma once

#include <optional>
#include <set>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

namespace platform {

// The fields of a date in some calendar and zone; absent fields were not
// asked for. A value type.
struct MORVIK_PLATFORM_EXPORT DateComponents {
  std::optional<int> year = std::nullopt;
  std::optional<int> month = std::nullopt;
  std::optional<int> day = std::nullopt;
  std::optional<int> hour = std::nullopt;
  std::optional<int> minute = std::nullopt;
  std::optional<int> second = std::nullopt;

  friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// The Gregorian calendar in one time zone, as `Calendar.current` gives it:
// splits dates into fields and back, and adds to them. A value type; every
// call works on its own ICU calendar, so one value may serve many threads.
class MORVIK_PLATFORM_EXPORT Calendar {
public:
  enum class Component { year, month, day, hour, minute, second };

  explicit Calendar(TimeZone timeZone) : timeZone_(std::move(timeZone)) {}

  // The calendar in `TimeZone::current()` as it is at the time of the call.
  static Calendar current() { return Calendar(TimeZone::current()); }

  const TimeZone& timeZone() const { return timeZone_; }

  // `dateComponents(_:from:)`: the asked fields of the date in this zone.
  DateComponents dateComponents(const std::set<Component>& components, const Date& date) const;

  // `date(from:)`: the first moment with these fields in this zone; absent
  // fields take their smallest value (year 1, January, the 1st, 00:00:00)
  // and values out of range carry over (month 13 is January of the next
  // year). A local time the zone skips moves forward by the gap.
  std::optional<Date> date(const DateComponents& components) const;

  // `date(byAdding:value:to:wrappingComponents: false)`: hours, minutes and
  // seconds add elapsed time; days, months and years keep the local time of
  // day, a day missing from a shorter month becoming its last day.
  std::optional<Date> dateByAdding(Component component, int value, const Date& date) const;

private:
  TimeZone timeZone_;
};

}  // namespace platform
