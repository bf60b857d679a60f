#pragma once

#include <string_view>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/text/NSAttributedString.h"

namespace platform {

// `NSString.size(withAttributes:)`: the size the text takes on one line per
// paragraph, unrounded (fractional widths), in the attributes' font or the
// system font of 12 points. Main thread only.
MORVIK_PLATFORM_EXPORT CGSize NSStringSizeWithAttributes(std::string_view string,
                                                         const NSAttributedStringAttributes& attributes);

}  // namespace platform
