/*
 * Builds the predefined sets from ICU general-category masks and scans UTF-8 text from either end
 * with ICU's U8_NEXT and U8_PREV, stopping at the first scalar outside the set. Both spans count
 * bytes, so trimmingCharacters can cut the text with plain substrings.
 */
#include "platform/foundation/CharacterSet.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace platform {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

bool isAlphanumeric(char32_t scalar) {
  // U_GET_GC_MASK yields one bit for the scalar's category, which is tested against the letter,
  // mark and number groups.
  return (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

bool isWhitespaceOrNewline(char32_t scalar) {
  // The range covers tab, line feed, vertical tab, form feed and carriage return, which are not in
  // category Z.
  return (scalar >= 0x09 && scalar <= 0x0D) || scalar == 0x85 ||
         (U_GET_GC_MASK(static_cast<UChar32>(scalar)) & U_GC_Z_MASK) != 0;
}

char32_t scalarOrReplacement(UChar32 decoded) {
  // U8_NEXT and U8_PREV yield a negative value for an ill-formed sequence.
  return decoded < 0 ? replacementCharacter : static_cast<char32_t>(decoded);
}

}  // namespace

CharacterSet CharacterSet::alphanumerics() { return CharacterSet(isAlphanumeric, false); }

CharacterSet CharacterSet::whitespacesAndNewlines() { return CharacterSet(isWhitespaceOrNewline, false); }

std::size_t CharacterSet::leadingSpan(std::string_view text) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t end = 0;
  while (end < length) {
    std::int32_t next = end;
    UChar32 decoded = 0;
    // U8_NEXT moves next past the sequence, or past the bad bytes. end moves only after a member,
    // so the span always ends on a scalar boundary.
    U8_NEXT(bytes, next, length, decoded);
    if (!contains(scalarOrReplacement(decoded))) {
      break;
    }
    end = next;
  }
  return static_cast<std::size_t>(end);
}

std::size_t CharacterSet::trailingSpan(std::string_view text) const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t start = length;
  while (start > 0) {
    std::int32_t previous = start;
    UChar32 decoded = 0;
    // U8_PREV moves previous back to the start of the preceding sequence.
    U8_PREV(bytes, 0, previous, decoded);
    if (!contains(scalarOrReplacement(decoded))) {
      break;
    }
    start = previous;
  }
  return static_cast<std::size_t>(length - start);
}

std::string trimmingCharacters(std::string_view text, const CharacterSet& set) {
  // The trailing span is measured on rest, not text. When every scalar is a member, rest is empty
  // and the same bytes are not removed twice.
  const std::string_view rest = text.substr(set.leadingSpan(text));
  return std::string(rest.substr(0, rest.size() - set.trailingSpan(rest)));
}

}  // namespace platform
