#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Strict UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::optional<std::u32string> decodeUTF8(std::string_view bytes);
bool isValidUTF8(std::string_view bytes);
// The bytes as the platform's strings read them (String(decoding:as:)):
// each maximal ill-formed subsequence becomes one U+FFFD, the rest is kept.
std::string repairingUTF8(std::string_view bytes);

// Appends one Unicode scalar value as UTF-8.
void appendUTF8(std::string& text, char32_t scalar);

}  // namespace platform
