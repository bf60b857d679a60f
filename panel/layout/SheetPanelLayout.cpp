/*
 * Stops the process before installation when a layout's anchor table is empty.
 */
#include "panel/layout/SheetPanelLayout.h"

#include "platform/swift/FatalError.h"

namespace morvik {

void checkInstallable(const SheetPanelLayout& layout) {
  if (layout.anchors().empty()) {
    platform::fatalError("SheetPanelLayout has no anchors: a layout must anchor at least one state");
  }
}

}  // namespace morvik
