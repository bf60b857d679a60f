/*
 * Defines the Date members that need the process clock or the offset between the two epochs. The
 * default constructor and timeIntervalSinceNow both read Clock::shared(), so they follow virtual
 * time.
 */
#include "platform/foundation/Date.h"

#include "platform/foundation/Clock.h"

namespace platform {

Date::Date() : Date(Clock::shared().now()) {}

// Positive when the date lies in the future.
TimeInterval Date::timeIntervalSinceNow() const { return timeIntervalSince(Date()); }

Date Date::fromTimeIntervalSinceReferenceDate(TimeInterval seconds) { return Date(ReferenceSeconds{}, seconds); }

// 978307200 s since 1970 becomes 0 s since the reference date.
Date Date::fromTimeIntervalSince1970(TimeInterval seconds) {
  return Date(ReferenceSeconds{}, seconds - timeIntervalBetween1970AndReferenceDate);
}

// The platform's distant dates lie about two thousand years either side.
Date Date::distantPast() { return fromTimeIntervalSinceReferenceDate(-63114076800.0); }
Date Date::distantFuture() { return fromTimeIntervalSinceReferenceDate(63113904000.0); }

}  // namespace platform
