#pragma once

#include <optional>

#include "platform/foundation/TimeZone.h"

namespace morvik::testing {

// Makes `platform::TimeZone::current()` the given zone for the lifetime of
// the object, then restores what was there.
class CurrentTimeZoneOverride {
public:
  explicit CurrentTimeZoneOverride(platform::TimeZone zone) : previous_(platform::TimeZone::setCurrent(zone)) {}
  ~CurrentTimeZoneOverride() { platform::TimeZone::setCurrent(previous_); }
  CurrentTimeZoneOverride(const CurrentTimeZoneOverride&) = delete;
  CurrentTimeZoneOverride& operator=(const CurrentTimeZoneOverride&) = delete;

private:
  std::optional<platform::TimeZone> previous_;
};

}  // namespace morvik::testing
