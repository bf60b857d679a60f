#pragma once

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/objc/NSObject.h"

namespace platform {

// The status bar of a window scene: the strip of the screen's top that the
// device profile keeps clear (its safe area's top: 47 points on a phone
// with a sensor housing, 20 with a plain status bar), across the screen's
// width. Main thread only.
class MORVIK_PLATFORM_EXPORT UIStatusBarManager : public NSObject {
public:
  CGRect statusBarFrame() const;
  bool isStatusBarHidden() const { return false; }
};

}  // namespace platform
