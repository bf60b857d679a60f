/*
 * Builds random version-4 identifiers from system random bytes and prints their 16 bytes as
 * upper-case hexadecimal.
 */
#include "platform/foundation/UUID.h"

#include <string>

#include "platform/swift/RandomNumberGenerator.h"

namespace platform {

UUID::UUID() {
  fillWithSystemRandomBytes(bytes_.data(), bytes_.size());
  bytes_[6] = static_cast<std::uint8_t>((bytes_[6] & 0x0F) | 0x40);  // version 4
  bytes_[8] = static_cast<std::uint8_t>((bytes_[8] & 0x3F) | 0x80);  // RFC 4122 variant
}

std::string UUID::uuidString() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  for (std::size_t index = 0; index < bytes_.size(); ++index) {
    // Dashes before bytes 4, 6, 8 and 10 give groups of 8, 4, 4, 4 and 12 digits.
    if (index == 4 || index == 6 || index == 8 || index == 10) {
      text += '-';
    }
    text += digits[bytes_[index] >> 4];
    text += digits[bytes_[index] & 0x0F];
  }
  return text;
}

}  // namespace platform
