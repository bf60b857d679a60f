#pragma once

#include <optional>
#include <string_view>

#include "platform/uikit/image/UIImage.h"

namespace platform {

// The system's symbol images, drawn on demand in black on clear: here only
// "chevron.right", a right-pointing chevron 0.6 × the point size wide and the
// point size high, its stroke heavier with the weight. Nothing for other names.
std::optional<RenderedImage> drawSymbol(std::string_view name, const UIImageSymbolConfiguration& configuration,
                                        CGFloat scale);

}  // namespace platform
