#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"

namespace platform {

// A time zone: an IANA zone with its full history of rules (from ICU's
// zone data) or a fixed offset from GMT. A value type.
// `TimeZone::current()` is the zone the device is set to; tests and the
// demo replace it through `setCurrent`, never through the TZ variable.
class MORVIK_PLATFORM_EXPORT TimeZone {
public:
  // `TimeZone(identifier:)`: an IANA name ("Europe/Moscow") or a GMT offset
  // name ("GMT+0300"); nothing for a name ICU does not know.
  static std::optional<TimeZone> fromIdentifier(std::string_view identifier);
  // `TimeZone(secondsFromGMT:)`: nothing beyond 18 hours either way.
  static std::optional<TimeZone> fromSecondsFromGMT(int seconds);

  // The replacement when one is set, else the host's zone (GMT when the host
  // names none). Thread-safe.
  static TimeZone current();
  // Replaces the current zone for the whole process; nothing brings the
  // host's zone back. Returns the replacement it replaces.
  static std::optional<TimeZone> setCurrent(std::optional<TimeZone> zone);

  const std::string& identifier() const { return identifier_; }
  int secondsFromGMT(const Date& date) const;

  friend bool operator==(const TimeZone&, const TimeZone&) = default;

private:
  explicit TimeZone(std::string identifier) : identifier_(std::move(identifier)) {}

  // A name ICU knows: an IANA zone or a custom "GMT+hhmm[ss]" offset.
  std::string identifier_;
};

}  // namespace platform
