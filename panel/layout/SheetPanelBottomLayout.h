#pragma once

#include "panel/layout/SheetPanelLayout.h"
#include "platform/objc/NSObject.h"

namespace morvik {

// The layout every panel starts with: attached to the bottom, opening half
// way; full 18 points below the safe area's top, half at half the safe
// area's height, tip 69 points above its bottom; the surface spans the safe
// area's width; the backdrop dims (0.3) only at full. Open to subclassing:
// a screen replaces the states and anchors it needs.
class SheetPanelBottomLayout : public platform::NSObject, public SheetPanelLayout {
public:
  SheetPanelPosition position() const override { return SheetPanelPosition::bottom; }
  std::shared_ptr<SheetPanelState> initialState() const override { return SheetPanelState::Half(); }
  // New anchors on every read.
  SheetPanelAnchors anchors() const override;
  std::optional<std::vector<std::shared_ptr<platform::NSLayoutConstraint>>> prepareLayout(
      const std::shared_ptr<SurfaceView>& surfaceView, const std::shared_ptr<platform::UIView>& view) const override;
  std::optional<platform::CGFloat> backdropAlpha(const std::shared_ptr<SheetPanelState>& state) const override;
};

}  // namespace morvik
