#pragma once

#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

// Draws pixels scaled to fill `rect` (smoothly filtered), or, given a mask
// colour, fills the pixels' alpha mask with that colour, as a template is.
void drawBitmap(const RenderedImage& bitmap, const CGRect& rect, CGContext& context, const CGColorRef& maskColor);

}  // namespace platform
