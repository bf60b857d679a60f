#pragma once

#include <string>

#include "platform/PlatformExport.h"

namespace platform {

// The language's `Double.description`: the shortest digits that read back
// as the same value; integral values end in ".0"; exponent form below 1e-4
// and from 1e16 on ("1e-05", "1.5e+16"); "-0.0", "nan", "inf", "-inf".
MORVIK_PLATFORM_EXPORT std::string doubleDescription(double value);

}  // namespace platform
