#pragma once

#include <optional>

namespace morvik {

// The case of an integer enumeration whose cases run from 0 to `last`
// without gaps; nil for any other raw value, negative ones included.
template <typename Enumeration>
constexpr std::optional<Enumeration> enumerationFromRawValue(int rawValue, Enumeration last) {
  if (rawValue < 0 || rawValue > static_cast<int>(last)) {
    return std::nullopt;
  }
  return static_cast<Enumeration>(rawValue);
}

}  // namespace morvik
