#pragma once

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/render/RenderedImage.h"

namespace platform {

class UIView;

// Draws a view or a window, with everything below it, into a picture at a
// given scale (2 or 3, as the devices have): the view's bounds fill the
// picture, its own position and transform are left out. Layers are drawn as
// they are set; views add their own content through draw(_:). Main thread
// only (asserted in debug builds).
class MORVIK_PLATFORM_EXPORT ViewRenderer {
public:
  static RenderedImage render(const UIView& view, CGFloat scale);
};

}  // namespace platform
