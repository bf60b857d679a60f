#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform {

// Internet date-time text (the RFC 3339 profile of ISO 8601) for the iso8601
// date strategies of JSONEncoder and JSONDecoder.

// "2024-05-01T12:00:00Z": UTC, whole seconds (the fraction is dropped). nil
// for a date outside the years 1 to 9999 or not finite.
std::optional<std::string> iso8601String(const Date& date);

// Reads "YYYY-MM-DDTHH:MM:SS" followed by "Z" or an offset "+HH:MM"/"-HH:MM";
// no fraction of a second. nil for any other text or an impossible date.
std::optional<Date> iso8601Date(std::string_view text);

}  // namespace platform
