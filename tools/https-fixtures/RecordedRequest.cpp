/*
 * Finds a recorded header by name, ignoring case, and returns a copy of the first match in
 * received order.
 */
#include "tools/https-fixtures/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace morvik::testing {

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  const auto sameName = [name](const auto& header) {
    return std::ranges::equal(header.first, name, [](char left, char right) {
      // Converting to unsigned char first keeps tolower defined for bytes above 127; names of
      // unequal length never match.
      return std::tolower(static_cast<unsigned char>(left)) == std::tolower(static_cast<unsigned char>(right));
    });
  };
  const auto found = std::ranges::find_if(headers, sameName);
  return found != headers.end() ? std::optional(found->second) : std::nullopt;
}

}  // namespace morvik::testing
