/*
 * Parses optionally signed decimal text into an int. Empty text, a bare sign, any non-digit and
 * values outside int's range all give nil.
 */
#include "core/configuration/DecimalInteger.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace morvik {

std::optional<int> decimalInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Parsed as long long so that magnitudes past int's range are caught by the check below; digits
  // beyond long long's range make from_chars fail and give nil.
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  // "-2147483648" fits: its magnitude 2147483648 is negated to int's minimum.
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace morvik
