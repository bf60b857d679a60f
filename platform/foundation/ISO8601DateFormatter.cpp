/*
 * Formats dates as UTC in the form yyyy-MM-ddTHH:mm:ssZ and parses that layout with any
 * hour-and-minute UTC offset. Parsing reads the six fields left to right, using helpers that
 * advance one shared position, then reads the offset and requires the text to end there. The date
 * is built by a Calendar in a fixed-offset zone and checked by converting it back to fields, so
 * values the calendar would carry over are rejected.
 */
#include "platform/foundation/ISO8601DateFormatter.h"

#include <cstddef>
#include <cstdio>

#include "platform/foundation/Calendar.h"

namespace platform {
namespace {

// Reads exactly `count` digits at `position`, advancing past them.
std::optional<int> readDigits(std::string_view text, std::size_t& position, std::size_t count) {
  // The length is checked before the loop, so no read passes the end. On failure, position is left
  // where it was.
  if (text.size() < position + count) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t index = position; index < position + count; ++index) {
    if (text[index] < '0' || text[index] > '9') {
      return std::nullopt;
    }
    value = value * 10 + (text[index] - '0');
  }
  position += count;
  return value;
}

bool readCharacter(std::string_view text, std::size_t& position, char expected) {
  if (position < text.size() && text[position] == expected) {
    ++position;
    return true;
  }
  return false;
}

// Reads a field and the separator after it; false when either is missing.
bool readField(std::string_view text, std::size_t& position, std::optional<int>& field, std::size_t digits,
               char separator) {
  // The field is assigned even when reading fails, and the caller then discards the fields.
  field = readDigits(text, position, digits);
  return field && (separator == '\0' || readCharacter(text, position, separator));
}

// "Z", "+hh:mm" or "+hhmm", as seconds east of UTC.
std::optional<int> readOffset(std::string_view text, std::size_t& position) {
  if (readCharacter(text, position, 'Z')) {
    return 0;
  }
  // '+' means east, giving a positive offset; '-' means west.
  const bool east = readCharacter(text, position, '+');
  if (!east && !readCharacter(text, position, '-')) {
    return std::nullopt;
  }
  const auto hours = readDigits(text, position, 2);
  // The colon is optional: "+05:30" and "+0530" both give 5 * 3600 + 30 * 60 = 19800 s.
  readCharacter(text, position, ':');
  const auto minutes = readDigits(text, position, 2);
  if (!hours || !minutes || *hours > 23 || *minutes > 59) {
    return std::nullopt;
  }
  const int seconds = *hours * 3600 + *minutes * 60;
  return east ? seconds : -seconds;
}

// All six fields are asked for, so the round-trip comparison covers every parsed field.
const std::set<Calendar::Component> allComponents{Calendar::Component::year,   Calendar::Component::month,
                                                  Calendar::Component::day,    Calendar::Component::hour,
                                                  Calendar::Component::minute, Calendar::Component::second};

}  // namespace

std::string ISO8601DateFormatter::string(const Date& date) {
  // Fields are taken in a zero-offset zone, so the text always ends in 'Z'.
  const DateComponents utc = Calendar(*TimeZone::fromSecondsFromGMT(0)).dateComponents(allComponents, date);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.year.value_or(0), utc.month.value_or(0),
                utc.day.value_or(0), utc.hour.value_or(0), utc.minute.value_or(0), utc.second.value_or(0));
  return text;
}

std::optional<Date> ISO8601DateFormatter::date(std::string_view text) {
  std::size_t position = 0;
  DateComponents fields;
  const bool complete =
      readField(text, position, fields.year, 4, '-') && readField(text, position, fields.month, 2, '-') &&
      readField(text, position, fields.day, 2, 'T') && readField(text, position, fields.hour, 2, ':') &&
      readField(text, position, fields.minute, 2, ':') && readField(text, position, fields.second, 2, '\0');
  // The offset is read only when all six fields were read; otherwise parsing stops at the first
  // failure.
  const std::optional<int> offset = complete ? readOffset(text, position) : std::nullopt;
  const std::optional<TimeZone> zone = offset ? TimeZone::fromSecondsFromGMT(*offset) : std::nullopt;
  // Trailing text is refused, so a fractional second such as ".123" fails the parse.
  if (!zone || position != text.size()) {
    return std::nullopt;
  }
  // The calendar carries values over (February 30 becomes March 2): a date
  // whose fields do not come back unchanged was out of range.
  const Calendar calendar(*zone);
  const std::optional<Date> date = calendar.date(fields);
  // Month 2, day 30 comes back as month 3, day 2 in a non-leap year, so it is refused. Hour 24 and
  // second 60 fail the same way.
  if (!date || calendar.dateComponents(allComponents, *date) != fields) {
    return std::nullopt;
  }
  return date;
}

}  // namespace platform
