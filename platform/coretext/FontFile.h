#pragma once

#include <optional>
#include <vector>

#include "platform/coretext/CTFontManager.h"

namespace platform {

// The faces of a font file (a collection has several), read with FreeType:
// names, weight class and vertical metrics. Nothing when the file is no
// font or a face lacks a PostScript or family name. Thread-safe.
std::optional<std::vector<CTFontDescriptor>> readFontFaces(const URL& url);

}  // namespace platform
