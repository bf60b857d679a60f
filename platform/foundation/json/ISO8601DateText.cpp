/*
 * Converts between Date and fixed-layout internet date-time text. Writing floors to whole seconds,
 * refuses dates outside the years 1 to 9999 and always ends in "Z". Reading checks each field at a
 * fixed character position, validates the calendar day, then subtracts the zone offset to get UTC
 * seconds.
 */
#include "platform/foundation/json/ISO8601DateText.h"

#include <chrono>
#include <cmath>

namespace platform {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_days;
using std::chrono::sys_seconds;

// First and last second (Unix time) of the years 1 to 9999.
constexpr double kFirstSecond = -62135596800.0;
constexpr double kLastSecond = 253402300799.0;

// The decimal number of `count` digits at `position`, or -1.
int digits(std::string_view text, std::size_t position, std::size_t count) {
  if (position + count > text.size()) return -1;
  int value = 0;
  for (std::size_t index = position; index < position + count; ++index) {
    const char character = text[index];
    if (character < '0' || character > '9') return -1;
    value = value * 10 + (character - '0');
  }
  return value;
}

// A non-negative number with leading zeros up to `width` digits.
std::string padded(long long value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

bool hasCharacter(std::string_view text, std::size_t position, char expected) {
  return position < text.size() && text[position] == expected;
}

}  // namespace

std::optional<std::string> iso8601String(const Date& date) {
  // Flooring rounds toward the past, so -0.5 seconds becomes -1 and is written
  // 1969-12-31T23:59:59Z.
  const double since1970 = std::floor(date.timeIntervalSince1970());
  // Written negated so that a NaN interval, for which both comparisons are false, is refused as
  // well.
  if (!(since1970 >= kFirstSecond && since1970 <= kLastSecond)) return std::nullopt;
  const sys_seconds time{seconds{static_cast<long long>(since1970)}};
  // floor<days> keeps the time of day non-negative for instants before 1970, which hh_mm_ss on the
  // remainder relies on.
  const sys_days day = std::chrono::floor<days>(time);
  const std::chrono::year_month_day calendarDay{day};
  const std::chrono::hh_mm_ss timeOfDay{time - day};
  return padded(static_cast<int>(calendarDay.year()), 4) + '-' +
         padded(static_cast<unsigned>(calendarDay.month()), 2) + '-' +
         padded(static_cast<unsigned>(calendarDay.day()), 2) + 'T' +
         padded(timeOfDay.hours().count(), 2) + ':' + padded(timeOfDay.minutes().count(), 2) +
         ':' + padded(timeOfDay.seconds().count(), 2) + 'Z';
}

std::optional<Date> iso8601Date(std::string_view text) {
  const int year = digits(text, 0, 4);
  const int month = digits(text, 5, 2);
  const int day = digits(text, 8, 2);
  const int hour = digits(text, 11, 2);
  const int minute = digits(text, 14, 2);
  const int second = digits(text, 17, 2);
  // Only calendar-independent ranges are checked here; a month of 13 or 2023-02-29 is left to ok()
  // below. A year of 0000 is refused.
  if (year < 1 || month < 0 || day < 0 || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59 || !hasCharacter(text, 4, '-') || !hasCharacter(text, 7, '-') ||
      !hasCharacter(text, 10, 'T') || !hasCharacter(text, 13, ':') ||
      !hasCharacter(text, 16, ':')) {
    return std::nullopt;
  }
  const std::chrono::year_month_day calendarDay{std::chrono::year{year},
                                                std::chrono::month{static_cast<unsigned>(month)},
                                                std::chrono::day{static_cast<unsigned>(day)}};
  if (!calendarDay.ok()) return std::nullopt;

  // The seconds check guarantees at least 19 characters, so the zone is empty at worst, and an
  // empty zone fails the size test before any index is read.
  const std::string_view zone = text.substr(19);
  minutes offset{0};
  if (zone != "Z") {
    const int offsetHours = digits(zone, 1, 2);
    const int offsetMinutes = digits(zone, 4, 2);
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
        offsetHours < 0 || offsetHours > 23 || offsetMinutes < 0 || offsetMinutes > 59) {
      return std::nullopt;
    }
    offset = hours{offsetHours} + minutes{offsetMinutes};
    if (zone[0] == '-') offset = -offset;
  }
  const sys_seconds time =
      sys_days{calendarDay} + hours{hour} + minutes{minute} + seconds{second} - offset;
  return Date::fromTimeIntervalSince1970(static_cast<double>(time.time_since_epoch().count()));
}

}  // namespace platform
