#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/image/UIImage.h"

namespace platform {

// Bitmap contexts to draw images in, as the platform's UIGraphics functions:
// begin pushes a context of `size` points at `scale` pixels per point (0:
// the main screen's), transparent unless opaque, and makes it current
// (UIGraphicsGetCurrentContext); the image is what was drawn so far, `size`
// points at that scale (nil without a context, or for a size that makes no
// image: empty, not finite, or more than 32767 pixels on a side); end
// pops it. Contexts nest. Main thread only.
MORVIK_PLATFORM_EXPORT void UIGraphicsBeginImageContextWithOptions(CGSize size, bool opaque, CGFloat scale);
MORVIK_PLATFORM_EXPORT std::shared_ptr<UIImage> UIGraphicsGetImageFromCurrentImageContext();
MORVIK_PLATFORM_EXPORT void UIGraphicsEndImageContext();

}  // namespace platform
