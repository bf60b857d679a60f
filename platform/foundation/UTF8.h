#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
MORVIK_PLATFORM_EXPORT std::optional<std::u32string> decodeUTF8(std::string_view bytes);
MORVIK_PLATFORM_EXPORT bool isValidUTF8(std::string_view bytes);
// The bytes as the platform's strings read them (String(decoding:as:)):
// each maximal ill-formed subsequence becomes one U+FFFD, the rest is kept.
MORVIK_PLATFORM_EXPORT std::string repairingUTF8(std::string_view bytes);

// Appends one Unicode scalar value as UTF-8.
MORVIK_PLATFORM_EXPORT void appendUTF8(std::string& text, char32_t scalar);

}  // namespace platform
