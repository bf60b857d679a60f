#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// A set of Unicode scalars, defined by Unicode properties as the platform's
// predefined sets are. A value type.
class MORVIK_PLATFORM_EXPORT CharacterSet {
public:
  // General categories L (letters), M (marks) and N (numbers).
  static CharacterSet alphanumerics();
  // General category Z, the controls U+0009 to U+000D, and U+0085.
  static CharacterSet whitespacesAndNewlines();

  CharacterSet inverted() const { return CharacterSet(membership_, !inverted_); }
  bool contains(char32_t scalar) const { return membership_(scalar) != inverted_; }

  // Byte lengths of the runs of members that begin and end a UTF-8 text, in
  // which invalid UTF-8 reads as U+FFFD.
  std::size_t leadingSpan(std::string_view text) const;
  std::size_t trailingSpan(std::string_view text) const;

private:
  using Membership = bool (*)(char32_t);
  CharacterSet(Membership membership, bool inverted) : membership_(membership), inverted_(inverted) {}

  Membership membership_;
  bool inverted_;
};

// `text.trimmingCharacters(in:)`: drops the leading and trailing scalars that
// belong to the set. Invalid UTF-8 reads as U+FFFD.
MORVIK_PLATFORM_EXPORT std::string trimmingCharacters(std::string_view text, const CharacterSet& set);

}  // namespace platform
