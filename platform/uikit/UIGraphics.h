#pragma once

#include "platform/coregraphics/CGContext.h"

namespace platform {

// The context views draw into: set while a view's draw(_:) runs, else null.
// Main thread only.
CGContext* UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContext& context);
void UIGraphicsPopContext();

}  // namespace platform
