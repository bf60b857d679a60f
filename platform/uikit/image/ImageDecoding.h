#pragma once

#include <optional>

#include "platform/foundation/Data.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

// Decodes PNG (any colour type and depth, with or without alpha) and JPEG
// bytes into premultiplied pixels at the given scale. Nothing for anything
// else, for cut or damaged data, or for a picture whose header claims more
// than `maximumPixelCount` pixels: that is checked before any pixel memory is
// allocated, as pictures come from servers. Errors inside the decoders are
// values; neither library may end the process. Thread-safe.
std::optional<RenderedImage> decodeImage(const Data& data, CGFloat scale, long long maximumPixelCount);

}  // namespace platform
