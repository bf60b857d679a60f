#pragma once

#include <compare>

#include "platform/PlatformExport.h"

namespace platform {

// Seconds, as the platform counts durations and offsets.
using TimeInterval = double;

// A point in time: seconds since 2001-01-01 00:00:00 UTC.
// A value type; the default constructor reads the process clock, so tests
// that drive the virtual clock see `Date()` move with it.
class MORVIK_PLATFORM_EXPORT Date {
public:
  // Seconds from 1970-01-01 UTC to the reference date 2001-01-01 UTC.
  static constexpr TimeInterval timeIntervalBetween1970AndReferenceDate = 978307200.0;

  // Now, from the active clock.
  Date();

  static Date fromTimeIntervalSinceReferenceDate(TimeInterval seconds);
  static Date fromTimeIntervalSince1970(TimeInterval seconds);
  static Date distantPast();
  static Date distantFuture();

  TimeInterval timeIntervalSinceReferenceDate() const { return seconds_; }
  TimeInterval timeIntervalSince1970() const { return seconds_ + timeIntervalBetween1970AndReferenceDate; }
  TimeInterval timeIntervalSince(const Date& other) const { return seconds_ - other.seconds_; }
  TimeInterval timeIntervalSinceNow() const;

  Date addingTimeInterval(TimeInterval interval) const {
    return fromTimeIntervalSinceReferenceDate(seconds_ + interval);
  }
  Date operator+(TimeInterval interval) const { return addingTimeInterval(interval); }
  Date operator-(TimeInterval interval) const { return addingTimeInterval(-interval); }
  TimeInterval operator-(const Date& other) const { return timeIntervalSince(other); }

  friend auto operator<=>(const Date&, const Date&) = default;
  friend bool operator==(const Date&, const Date&) = default;

private:
  struct ReferenceSeconds {};
  Date(ReferenceSeconds, TimeInterval seconds) : seconds_(seconds) {}

  TimeInterval seconds_ = 0;
};

}  // namespace platform
