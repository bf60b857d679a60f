/*
 * Scans a hexadecimal number: it skips the skip set, takes an optional "0x" prefix and accumulates
 * digits with saturation. It commits the new position only when at least one digit was read.
 */
#include "platform/foundation/Scanner.h"

#include <limits>

namespace platform {
namespace {

std::optional<std::uint64_t> hexDigitValue(char character) {
  if (character >= '0' && character <= '9') {
    return character - '0';
  }
  if (character >= 'a' && character <= 'f') {
    return character - 'a' + 10;
  }
  if (character >= 'A' && character <= 'F') {
    return character - 'A' + 10;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> Scanner::scanHexInt64() {
  std::size_t position = position_ + charactersToBeSkipped_.leadingSpan(std::string_view(text_).substr(position_));
  const std::string_view rest = std::string_view(text_).substr(position);
  // The prefix counts only when a hex digit follows it. So "0xg" reads the "0", stops at the "x"
  // and gives 0.
  const bool hasPrefix =
      (rest.starts_with("0x") || rest.starts_with("0X")) && rest.size() > 2 && hexDigitValue(rest[2]).has_value();
  if (hasPrefix) {
    position += 2;
  }
  constexpr std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  const std::size_t firstDigit = position;
  while (position < text_.size()) {
    const auto digit = hexDigitValue(text_[position]);
    if (!digit) {
      break;
    }
    // Saturates: once value*16+digit would pass UINT64_MAX the value stays at the maximum, but the
    // loop keeps consuming digits.
    value = value > (maximum - *digit) / 16 ? maximum : value * 16 + *digit;
    ++position;
  }
  if (position == firstDigit) {
    return std::nullopt;
  }
  // Only a successful scan moves position_; on success it also moves past the skipped whitespace.
  position_ = position;
  return value;
}

}  // namespace platform
