/*
 * Parses hexadecimal colour text into a colour: the text is trimmed and upper-cased, scanned as
 * one number, and that number is split into components according to the trimmed text's length.
 */
#include "core/appearance/HexColor.h"

#include <cstdint>
#include <string>

#include "platform/foundation/CharacterSet.h"
#include "platform/foundation/Scanner.h"
#include "platform/swift/String.h"

namespace morvik {
namespace {

// One byte of the number as a 0...1 component; 0xFF gives 1, 0x80 gives 128/255.
constexpr double byte(std::uint64_t value, int shift) { return static_cast<double>((value >> shift) & 0xFF) / 255; }
// Widens one digit to a byte by multiplying it by 17, so 0xA becomes 0xAA (170) and 0xF becomes
// 0xFF.
constexpr double doubledDigit(std::uint64_t value, int shift) {
  return static_cast<double>(((value >> shift) & 0xF) * 17) / 255;
}

}  // namespace

std::shared_ptr<platform::UIColor> colorWithHex(std::string_view text) {
  const std::string digits =
      platform::uppercased(platform::trimmingCharacters(text, platform::CharacterSet::alphanumerics().inverted()));
  // Text that cannot be scanned gives 0, but its length still picks the layout, so "ZZZZZZ"
  // becomes opaque black.
  const std::uint64_t value = platform::Scanner(digits).scanHexInt64().value_or(0);
  switch (platform::characterCount(digits)) {
    case 8:
      // Alpha sits in the top byte: "80FF0000" is red at alpha 128/255.
      return platform::UIColor::withRed(byte(value, 16), byte(value, 8), byte(value, 0), byte(value, 24));
    case 6:
      return platform::UIColor::withRed(byte(value, 16), byte(value, 8), byte(value, 0), 1);
    case 3:
      return platform::UIColor::withRed(doubledDigit(value, 8), doubledDigit(value, 4), doubledDigit(value, 0), 1);
    default:
      return platform::UIColor::withRed(0, 0, 0, 1);
  }
}

}  // namespace morvik
