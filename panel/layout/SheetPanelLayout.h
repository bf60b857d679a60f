#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "panel/layout/SheetPanelAnchors.h"
#include "panel/layout/SheetPanelPosition.h"
#include "panel/state/SheetPanelState.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace platform {
class UIView;
}

namespace morvik {

class SurfaceView;

// How a panel is laid out: the edge it is attached to, the state it opens
// in, and an anchor per state (the hidden state needs none). The optional
// members answer nullopt when the layout leaves them to the panel.
class SheetPanelLayout {
public:
  virtual ~SheetPanelLayout() = default;

  virtual SheetPanelPosition position() const = 0;
  virtual std::shared_ptr<SheetPanelState> initialState() const = 0;
  // At least one state; keyed by the shared state instances.
  virtual SheetPanelAnchors anchors() const = 0;

  // The constraints that place the surface across the panel's axis inside `view`.
  virtual std::optional<std::vector<std::shared_ptr<platform::NSLayoutConstraint>>> prepareLayout(
      const std::shared_ptr<SurfaceView>& /*surfaceView*/, const std::shared_ptr<platform::UIView>& /*view*/) const {
    return std::nullopt;
  }
  // The backdrop's alpha while the panel rests in `state`.
  virtual std::optional<platform::CGFloat> backdropAlpha(const std::shared_ptr<SheetPanelState>& /*state*/) const {
    return std::nullopt;
  }
};

// What installing a layout in a panel checks first: a layout without a
// single anchor leaves the panel nowhere to rest, so it stops the process
// with a message naming the fault.
void checkInstallable(const SheetPanelLayout& layout);

}  // namespace morvik
