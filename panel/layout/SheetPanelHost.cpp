/*
 * Gives layout code the host's surface, or stops the process with a message when the interaction
 * core has not made it yet.
 */
#include "panel/layout/SheetPanelHost.h"

#include "panel/views/SurfaceView.h"
#include "platform/swift/FatalError.h"

namespace morvik {

std::shared_ptr<SurfaceView> requiredSurfaceView(const SheetPanelHost& host) {
  auto surface = host.surfaceView();
  if (!surface) {
    platform::fatalError("The panel's surface view is needed before its layout: the panel has no interaction core");
  }
  return surface;
}

}  // namespace morvik
