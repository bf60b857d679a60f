/*
 * Base64 in the standard alphabet with '=' padding. Encoding packs each three bytes into a 24-bit
 * group that is read out as four 6-bit digits. Decoding reverses this through a 256-entry table
 * built at compile time from the same alphabet. Padding is accepted only in the last group, and
 * lengths that are not a multiple of four, or bytes outside the alphabet, fail the decode.
 */
#include "platform/foundation/Data.h"

#include <array>

namespace platform {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a base64 digit, or -1 for any other byte.
constexpr std::array<int, 256> makeDigitValues() {
  // Every byte starts invalid, '=' included, and only the 64 alphabet bytes get a value.
  std::array<int, 256> values{};
  values.fill(-1);
  for (int index = 0; index < 64; ++index) {
    values[static_cast<unsigned char>(kAlphabet[index])] = index;
  }
  return values;
}
constexpr std::array<int, 256> kDigitValues = makeDigitValues();

}  // namespace

std::string Data::base64EncodedString() const {
  std::string text;
  // Four characters are reserved per started group of three bytes: 4 bytes reserve 8.
  text.reserve((bytes_.size() + 2) / 3 * 4);
  std::size_t index = 0;
  for (; index + 3 <= bytes_.size(); index += 3) {
    // The bytes promote to int, so shifting by 16 cannot overflow.
    const std::uint32_t group = (bytes_[index] << 16) | (bytes_[index + 1] << 8) | bytes_[index + 2];
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += kAlphabet[(group >> 6) & 63];
    text += kAlphabet[group & 63];
  }
  const std::size_t rest = bytes_.size() - index;
  if (rest > 0) {
    // One leftover byte gives two digits and "==", and two give three digits and "=". For example,
    // "M" (0x4D) becomes "TQ==".
    std::uint32_t group = bytes_[index] << 16;
    if (rest == 2) {
      group |= bytes_[index + 1] << 8;
    }
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += rest == 2 ? kAlphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

std::optional<Data> Data::fromBase64Encoded(std::string_view base64) {
  if (base64.size() % 4 != 0) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(base64.size() / 4 * 3);
  for (std::size_t index = 0; index < base64.size(); index += 4) {
    const bool lastGroup = index + 4 == base64.size();
    // Only the last group may count '=' signs, at its third and fourth positions.
    const std::size_t padding = lastGroup ? (base64[index + 3] == '=') + (base64[index + 2] == '=') : 0;
    // One '=' counted while the third character is '=' means a digit follows the padding, which is
    // refused.
    if (padding == 1 && base64[index + 2] == '=') {
      return std::nullopt;  // "x=y=" is not padding
    }
    std::uint32_t group = 0;
    for (std::size_t offset = 0; offset < 4; ++offset) {
      // Padded positions contribute zero bits.
      const int value = offset >= 4 - padding ? 0 : kDigitValues[static_cast<unsigned char>(base64[index + offset])];
      if (value < 0) {
        return std::nullopt;
      }
      group = (group << 6) | static_cast<std::uint32_t>(value);
    }
    // Each group yields three bytes minus its padding count.
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    }
    if (padding < 1) {
      bytes.push_back(static_cast<std::uint8_t>(group));
    }
  }
  return Data(std::move(bytes));
}

}  // namespace platform
