/*
 * Formats a double the way the language's description does. doubleDescription handles nan, the
 * infinities and both zeros itself. For other values, shortestDigits takes the shortest round-trip
 * digits and the decimal exponent from std::to_chars. The size of the value then picks
 * positionalForm or exponentForm to lay those digits out.
 */
#include "platform/swift/Double.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// The value's shortest round-trip digits and its decimal exponent, so that
// |value| = d.ddd × 10^exponent.
struct ShortestDigits {
  std::string digits;
  int exponent = 0;
};

// to_chars in scientific form with no precision gives the shortest round-trip digits: 1234.5 gives
// "1.2345e+03", which becomes digits "12345" and exponent 3.
ShortestDigits shortestDigits(double magnitude) {
  std::array<char, 32> buffer{};
  const auto written =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude, std::chars_format::scientific);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  const std::size_t exponentMark = text.find('e');
  ShortestDigits result;
  for (const char character : text.substr(0, exponentMark)) {
    if (character != '.') {
      result.digits += character;
    }
  }
  // from_chars does not accept a leading '+', so it is skipped; a '-' is parsed as the sign.
  std::from_chars(text.data() + exponentMark + 1 + (text[exponentMark + 1] == '+'), text.data() + text.size(),
                  result.exponent);
  return result;
}

std::string exponentForm(const ShortestDigits& shortest) {
  std::string text(1, shortest.digits[0]);
  if (shortest.digits.size() > 1) {
    text += '.';
    text += shortest.digits.substr(1);
  }
  // The exponent has at least two digits: digits "1" with exponent -5 give "1e-05", and "15" with
  // 16 give "1.5e+16".
  text += shortest.exponent < 0 ? "e-" : "e+";
  const int magnitude = std::abs(shortest.exponent);
  if (magnitude < 10) {
    text += '0';
  }
  text += std::to_string(magnitude);
  return text;
}

std::string positionalForm(const ShortestDigits& shortest) {
  const std::string& digits = shortest.digits;
  // For small values, -exponent-1 zeros follow "0.": digits "12345" with exponent -3 give
  // "0.0012345".
  if (shortest.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-shortest.exponent - 1), '0') + digits;
  }
  const auto integralCount = static_cast<std::size_t>(shortest.exponent) + 1;
  // When every digit is integral, zeros pad the integral part and ".0" is added: "15" with
  // exponent 2 gives "150.0". Otherwise the point splits the digits: "12345" with 3 gives
  // "1234.5".
  if (digits.size() <= integralCount) {
    return digits + std::string(integralCount - digits.size(), '0') + ".0";
  }
  return digits.substr(0, integralCount) + "." + digits.substr(integralCount);
}

}  // namespace

std::string doubleDescription(double value) {
  if (std::isnan(value)) {
    return "nan";
  }
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) {
    return sign + "inf";
  }
  // Zero is handled before the digit extraction; the sign was taken from signbit, so negative zero
  // prints "-0.0".
  if (value == 0) {
    return sign + "0.0";
  }
  const double magnitude = std::fabs(value);
  const ShortestDigits shortest = shortestDigits(magnitude);
  // The bounds choose the form: 1e-4 is written as "0.0001", while 1e16 switches to exponent form.
  const bool positional = magnitude >= 1e-4 && magnitude < 1e16;
  return sign + (positional ? positionalForm(shortest) : exponentForm(shortest));
}

}  // namespace platform
