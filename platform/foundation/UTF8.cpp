/*
 * Validates, decodes, repairs and encodes UTF-8. decodeUTF8 checks sequences by hand. isValidUTF8
 * and repairingUTF8 share one walker built on ICU's U8_NEXT, which reports each maximal ill-formed
 * subsequence as a negative scalar. repairingUTF8 copies well-formed sequences unchanged and
 * writes appendUTF8's encoding of U+FFFD for each bad one.
 */
#include "platform/foundation/UTF8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// Visits each sequence of the bytes: its offset, length and scalar, which is
// negative for a maximal ill-formed subsequence, as ICU reads them.
template <typename Visit>
bool forEachSequence(std::string_view text, Visit visit) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t offset = 0;
  while (offset < text.size()) {
    // A window of one sequence's longest length keeps ICU's int32 offsets small.
    const auto window = static_cast<std::int32_t>(std::min<std::size_t>(text.size() - offset, 4));
    std::int32_t length = 0;
    UChar32 scalar = 0;
    // U8_NEXT starts at index 0 of the window and advances length by at least one byte, so the
    // loop always moves forward.
    U8_NEXT(bytes + offset, length, window, scalar);
    if (!visit(offset, static_cast<std::size_t>(length), scalar)) {
      return false;
    }
    offset += static_cast<std::size_t>(length);
  }
  return true;
}

}  // namespace

std::optional<std::u32string> decodeUTF8(std::string_view bytes) {
  std::u32string scalars;
  // Each scalar takes at least one byte, so the byte count bounds the result.
  scalars.reserve(bytes.size());
  std::size_t index = 0;
  while (index < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[index]);
    std::size_t length = 0;
    char32_t scalar = 0;
    if (lead < 0x80) {
      length = 1;
      scalar = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      scalar = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      scalar = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      scalar = lead & 0x07;
    } else {
      return std::nullopt;
    }
    if (index + length > bytes.size()) {
      return std::nullopt;
    }
    for (std::size_t offset = 1; offset < length; ++offset) {
      const auto next = static_cast<unsigned char>(bytes[index + offset]);
      if ((next & 0xC0) != 0x80) {
        return std::nullopt;
      }
      // Each continuation byte adds its low six bits below the bits gathered so far.
      scalar = (scalar << 6) | (next & 0x3F);
    }
    // Example: C0 80 decodes to 0, below 0x80, the smallest two-byte value, so this overlong form
    // fails; ED A0 80 gives 0xD800, a surrogate, and fails too.
    static constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    if (scalar < smallestOfLength[length] || scalar > 0x10FFFF || (scalar >= 0xD800 && scalar <= 0xDFFF)) {
      return std::nullopt;
    }
    scalars.push_back(scalar);
    index += length;
  }
  return scalars;
}

bool isValidUTF8(std::string_view bytes) {
  return forEachSequence(bytes, [](std::size_t, std::size_t, UChar32 scalar) { return scalar >= 0; });
}

std::string repairingUTF8(std::string_view bytes) {
  std::string repaired;
  // The reservation is only a guess: each replacement takes three bytes, however few it stands
  // for.
  repaired.reserve(bytes.size());
  forEachSequence(bytes, [&](std::size_t offset, std::size_t length, UChar32 scalar) {
    if (scalar < 0) {
      appendUTF8(repaired, U'\uFFFD');
    } else {
      repaired.append(bytes.substr(offset, length));
    }
    return true;
  });
  return repaired;
}

// Example: U+00E9 is below 0x800, giving 0xC0|3 = 0xC3 and then 0x80|0x29 = 0xA9.
void appendUTF8(std::string& text, char32_t scalar) {
  if (scalar < 0x80) {
    text += static_cast<char>(scalar);
  } else if (scalar < 0x800) {
    text += static_cast<char>(0xC0 | (scalar >> 6));
    text += static_cast<char>(0x80 | (scalar & 0x3F));
  } else if (scalar < 0x10000) {
    text += static_cast<char>(0xE0 | (scalar >> 12));
    text += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (scalar & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | (scalar >> 18));
    text += static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
    text += static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (scalar & 0x3F));
  }
}

}  // namespace platform
