#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// The ASCII characters a URL component may hold unescaped, the platform's
// `CharacterSet.urlQueryAllowed` and its kin, named for URL encoding only.
// Bytes outside ASCII are never allowed: they are always percent-encoded.
// An immutable value, usable from any thread.
class MORVIK_PLATFORM_EXPORT URLAllowedCharacters {
public:
  // unreserved, sub-delims, ":", "@", "/" and "?".
  static constexpr URLAllowedCharacters urlQueryAllowed();
  // unreserved, sub-delims but ";", ":", "@" and "/"; ";" stays escaped in
  // paths, as on the platform.
  static constexpr URLAllowedCharacters urlPathAllowed();
  // unreserved, sub-delims, ":", "[" and "]".
  static constexpr URLAllowedCharacters urlHostAllowed();

  constexpr explicit URLAllowedCharacters(std::string_view characters) {
    for (const char character : characters) {
      insert(character);
    }
  }

  constexpr bool contains(char character) const {
    const auto byte = static_cast<unsigned char>(character);
    return byte < 128 && (bits_[byte / 64] >> (byte % 64) & 1U) != 0;
  }

  constexpr URLAllowedCharacters removing(std::string_view characters) const {
    URLAllowedCharacters result = *this;
    for (const char character : characters) {
      const auto byte = static_cast<unsigned char>(character);
      if (byte < 128) {
        result.bits_[byte / 64] &= ~(std::uint64_t{1} << (byte % 64));
      }
    }
    return result;
  }

  constexpr URLAllowedCharacters adding(std::string_view characters) const {
    URLAllowedCharacters result = *this;
    for (const char character : characters) {
      result.insert(character);
    }
    return result;
  }

private:
  constexpr void insert(char character) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 128) {
      bits_[byte / 64] |= std::uint64_t{1} << (byte % 64);
    }
  }

  std::array<std::uint64_t, 2> bits_{};
};

// The character classes of RFC 3986 the sets and the parser are made of.
namespace uri_characters {
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view kAlpha =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view kDigit = "0123456789";
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view kHexDigit = "0123456789ABCDEFabcdef";
MORVIK_PLATFORM_EXPORT inline constexpr std::string_view kSubDelimiters = "!$&'()*+,;=";
inline constexpr URLAllowedCharacters kUnreserved = URLAllowedCharacters(kAlpha).adding(kDigit).adding("-._~");
// pchar without its percent escapes.
inline constexpr URLAllowedCharacters kPathCharacter = kUnreserved.adding(kSubDelimiters).adding(":@");
}  // namespace uri_characters

constexpr URLAllowedCharacters URLAllowedCharacters::urlQueryAllowed() {
  return uri_characters::kPathCharacter.adding("/?");
}

constexpr URLAllowedCharacters URLAllowedCharacters::urlPathAllowed() {
  return uri_characters::kPathCharacter.adding("/").removing(";");
}

constexpr URLAllowedCharacters URLAllowedCharacters::urlHostAllowed() {
  return uri_characters::kUnreserved.adding(uri_characters::kSubDelimiters).adding(":[]");
}

}  // namespace platform
