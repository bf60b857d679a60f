#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Date.h"

namespace platform {

// Internet date-time texts (RFC 3339 without fractions), as the platform's
// ISO8601DateFormatter reads and writes them with its default options and
// as the JSON decoder's ISO 8601 strategy uses them. Stateless.
class ISO8601DateFormatter {
public:
  // "2024-05-01T09:30:00Z": the date in UTC, to the second below it.
  static std::string string(const Date& date);

  // "2024-05-01T12:30:00+03:00" or the same with "Z", "+0300"; nothing for
  // any other shape or a field out of range.
  static std::optional<Date> date(std::string_view text);
};

}  // namespace platform
