#pragma once

#include "panel/views/SurfaceAppearance.h"
#include "platform/coregraphics/CGPath.h"

namespace morvik {

// The outline of `rect` with every corner rounded by the appearance's
// radius: circular arcs for the circular curve, the platform's rounded
// rectangle for any other. What a surface's shadows and their masks follow.
platform::CGPath surfaceCornerPath(const SurfaceAppearance& appearance, const platform::CGRect& rect);

}  // namespace morvik
