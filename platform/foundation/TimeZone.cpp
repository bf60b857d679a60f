/*
 * Wraps ICU time zones in a value type that keeps only a zone name and builds a fresh ICU zone for
 * each check or offset query. A name is accepted only when ICU resolves it to something other than
 * its unknown zone, and fixed offsets become custom "GMT±hhmm[ss]" names. The current zone is a
 * mutex-guarded optional replacement that falls back to the host zone detected on first use.
 */
#include "platform/foundation/TimeZone.h"

#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <utility>

namespace platform {
namespace {

constexpr int maximumSecondsFromGMT = 18 * 60 * 60;

// The platform's name for a fixed offset, which ICU reads as a custom zone:
// "GMT", "GMT+0300", "GMT-033015".
std::string fixedOffsetIdentifier(int seconds) {
  if (seconds == 0) {
    return "GMT";
  }
  const int magnitude = std::abs(seconds);
  const int hours = magnitude / 3600;
  // Example: -12615 seconds gives magnitude 12615, hours 3, minutes 30 and remainder 15, so the
  // name is "GMT-033015"; the seconds pair is written only when nonzero.
  const int minutes = magnitude / 60 % 60;
  const int remainder = magnitude % 60;
  const char sign = seconds < 0 ? '-' : '+';
  char text[16];
  if (remainder == 0) {
    std::snprintf(text, sizeof text, "GMT%c%02d%02d", sign, hours, minutes);
  } else {
    std::snprintf(text, sizeof text, "GMT%c%02d%02d%02d", sign, hours, minutes, remainder);
  }
  return text;
}

// Each call builds a new ICU zone; for a name it cannot resolve, createTimeZone returns a copy of
// ICU's unknown zone, which fromIdentifier tests for.
std::unique_ptr<icu::TimeZone> makeICUTimeZone(std::string_view identifier) {
  return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(identifier)));
}

TimeZone hostTimeZone() {
  const std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString identifier;
  std::string text;
  host->getID(identifier).toUTF8String(text);
  // A host zone whose name fromIdentifier refuses falls back to GMT.
  return TimeZone::fromIdentifier(text).value_or(*TimeZone::fromIdentifier("GMT"));
}

struct CurrentTimeZone {
  std::mutex mutex;
  std::optional<TimeZone> replacement;
};

CurrentTimeZone& currentTimeZone() {
  static auto* current = new CurrentTimeZone();
  return *current;
}

}  // namespace

std::optional<TimeZone> TimeZone::fromIdentifier(std::string_view identifier) {
  if (*makeICUTimeZone(identifier) == icu::TimeZone::getUnknown()) {
    return std::nullopt;
  }
  return TimeZone(std::string(identifier));
}

std::optional<TimeZone> TimeZone::fromSecondsFromGMT(int seconds) {
  if (seconds < -maximumSecondsFromGMT || seconds > maximumSecondsFromGMT) {
    return std::nullopt;
  }
  return TimeZone(fixedOffsetIdentifier(seconds));
}

TimeZone TimeZone::current() {
  // The host zone is read once, so later changes on the host are not seen here.
  static const auto* host = new TimeZone(hostTimeZone());
  CurrentTimeZone& current = currentTimeZone();
  std::lock_guard lock(current.mutex);
  return current.replacement.value_or(*host);
}

std::optional<TimeZone> TimeZone::setCurrent(std::optional<TimeZone> zone) {
  CurrentTimeZone& current = currentTimeZone();
  std::lock_guard lock(current.mutex);
  // Passing nullopt clears the replacement, and current() then falls back to the host zone read at
  // first use.
  return std::exchange(current.replacement, std::move(zone));
}

int TimeZone::secondsFromGMT(const Date& date) const {
  constexpr double millisecondsPerSecond = 1000.0;
  std::int32_t rawOffset = 0;
  std::int32_t daylightOffset = 0;
  UErrorCode status = U_ZERO_ERROR;
  // ICU takes milliseconds since 1970 as a double; false means the date is read as UTC, not as
  // local wall time.
  makeICUTimeZone(identifier_)
      ->getOffset(date.timeIntervalSince1970() * millisecondsPerSecond, false, rawOffset, daylightOffset, status);
  // Standard plus daylight offset in milliseconds, truncated to seconds; an ICU failure reads as
  // 0, the same as GMT.
  return U_SUCCESS(status) ? (rawOffset + daylightOffset) / 1000 : 0;
}

}  // namespace platform
