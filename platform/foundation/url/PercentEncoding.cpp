/*
 * Decodes and encodes percent escapes byte by byte. Decoding turns each "%" and two hexadecimal
 * digits into one byte, then demands valid UTF-8 of the whole result; the fallback returns the
 * text unchanged when that fails. Encoding writes each byte outside the allowed set as "%" and two
 * upper-case digits.
 */
#include "platform/foundation/url/PercentEncoding.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/foundation/UTF8.h"

namespace platform {
namespace {

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// The digit's value, 0 to 15, in either case; -1 for any other character, which the decoder treats
// as a broken escape.
int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  return -1;
}

}  // namespace

std::optional<std::string> removingPercentEncoding(std::string_view text) {
  if (text.find('%') == std::string_view::npos) {
    // Nothing to decode: most hosts and paths are written so.
    return isValidUTF8(text) ? std::optional<std::string>(text) : std::nullopt;
  }
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    if (text[index] != '%') {
      decoded += text[index];
      continue;
    }
    // A "%" at or near the end has no digits to read, so -1 marks them missing: "%4" at the end
    // fails, while "%41" becomes "A".
    const int high = index + 1 < text.size() ? hexValue(text[index + 1]) : -1;
    const int low = index + 2 < text.size() ? hexValue(text[index + 2]) : -1;
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    decoded += static_cast<char>(high * 16 + low);
    index += 2;
  }
  if (!isValidUTF8(decoded)) {
    return std::nullopt;
  }
  return decoded;
}

std::string percentDecodedOrAsWritten(std::string_view component) {
  std::optional<std::string> decoded = removingPercentEncoding(component);
  return decoded ? std::move(*decoded) : std::string(component);
}

std::string addingPercentEncoding(std::string_view text, const URLAllowedCharacters& allowed) {
  std::string encoded;
  encoded.reserve(text.size());
  for (const char character : text) {
    if (allowed.contains(character)) {
      encoded += character;
    } else {
      const auto byte = static_cast<unsigned char>(character);
      encoded += '%';
      // The high four bits pick the first digit, so byte 0xE9 gives "%E9"; the unsigned cast keeps
      // bytes above 127 from indexing negatively.
      encoded += kUpperHexDigits[byte >> 4];
      encoded += kUpperHexDigits[byte & 15];
    }
  }
  return encoded;
}

}  // namespace platform
