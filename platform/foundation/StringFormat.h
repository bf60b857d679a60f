#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"

namespace platform {

// `String(format:locale:arguments:)` for the texts of this system, whose
// arguments are all texts. Only three conversions exist: "%@" takes the next
// argument, "%n$@" the n-th (from 1), "%%" writes "%". A placeholder whose
// argument is missing stays in the text as written, and every other "%..."
// is plain text, so a format from a resource file can never read past the
// arguments. The locale changes nothing for these conversions and is not
// taken.
MORVIK_PLATFORM_EXPORT std::string stringWithFormat(std::string_view format, const std::vector<std::string>& arguments);

}  // namespace platform
