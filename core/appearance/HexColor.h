#pragma once

#include <memory>
#include <string_view>

#include "platform/uikit/UIColor.h"

namespace morvik {

// A colour from hexadecimal text, as partners and the server write them:
// leading and trailing characters other than letters and digits are trimmed
// (only surrounding characters are ignored: one inside ends the number)
// and the rest read as one hexadecimal number (up to its first non-digit).
// Eight characters are AARRGGBB, six RRGGBB, three RGB with each digit
// doubled; any other length is opaque black. Never fails. Thread-safe.
std::shared_ptr<platform::UIColor> colorWithHex(std::string_view text);

}  // namespace morvik
