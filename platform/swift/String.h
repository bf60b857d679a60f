#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"

// The language's String operations on UTF-8 text. Invalid UTF-8 reads as
// U+FFFD. Ordering needs no helper: comparing UTF-8 strings byte by byte
// (std::string's `<`) is exactly Unicode scalar order.
namespace platform {

// Full Unicode case mapping with the root locale, the same on every device:
// "İ" lowers to "i̇", a final "Σ" to "ς", "ß" uppers to "SS". Compare texts
// only after mapping both sides with the same function.
MORVIK_PLATFORM_EXPORT std::string lowercased(std::string_view text);
MORVIK_PLATFORM_EXPORT std::string uppercased(std::string_view text);
// The same as text = lowercased(text), in the text's own buffer when it is ASCII.
MORVIK_PLATFORM_EXPORT void lowercase(std::string& text);

// The number of characters as the language counts them: extended grapheme
// clusters, so an emoji joined by ZWJ or a letter with combining marks is one.
MORVIK_PLATFORM_EXPORT std::size_t characterCount(std::string_view text);

}  // namespace platform
