#pragma once

#include <memory>

#include "panel/layout/SheetPanelContentMode.h"
#include "platform/uikit/UIEdgeInsets.h"

namespace platform {
class UIView;
}

namespace morvik {

class BackdropView;
class SheetPanelState;
class SurfaceView;

// What the panel's layout and motion code sees of the panel controller
// that owns it: the view everything is laid out in, its safe area, how the
// surface is sized, the two views of the interaction core and the current
// state. The panel controller is the host; tests give a small one. Main
// thread only.
class SheetPanelHost {
public:
  virtual ~SheetPanelHost() = default;

  // The controller's view: the space every panel coordinate is in.
  virtual std::shared_ptr<platform::UIView> view() = 0;
  // That view's safe-area insets.
  virtual platform::UIEdgeInsets safeAreaInsets() = 0;
  virtual SheetPanelContentMode contentMode() const = 0;
  // Nil until the interaction core exists.
  virtual std::shared_ptr<SurfaceView> surfaceView() const = 0;
  virtual std::shared_ptr<BackdropView> backdropView() const = 0;
  virtual std::shared_ptr<SheetPanelState> state() const = 0;
};

// The host's surface, for code that cannot go on without it: the process
// stops when the interaction core has not made it yet.
std::shared_ptr<SurfaceView> requiredSurfaceView(const SheetPanelHost& host);

}  // namespace morvik
