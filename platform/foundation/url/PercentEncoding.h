#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/foundation/url/URLAllowedCharacters.h"

namespace platform {

// The platform's `String.removingPercentEncoding`: every "%" and two
// hexadecimal digits becomes its byte, once. Nil when a "%" is not followed
// by two hexadecimal digits or when the result is not valid UTF-8.
MORVIK_PLATFORM_EXPORT std::optional<std::string> removingPercentEncoding(std::string_view text);

// How URL component getters read a component: decoded once, or as written
// when its escapes do not decode to UTF-8.
MORVIK_PLATFORM_EXPORT std::string percentDecodedOrAsWritten(std::string_view component);

// The platform's `String.addingPercentEncoding(withAllowedCharacters:)`:
// every byte outside `allowed` becomes "%" and two upper-case hexadecimal
// digits. Unlike the platform's, it cannot fail: a C++ string is bytes.
MORVIK_PLATFORM_EXPORT std::string addingPercentEncoding(std::string_view text, const URLAllowedCharacters& allowed);

}  // namespace platform
