#pragma once

#include <memory>

#include "panel/layout/SheetPanelLayout.h"

namespace morvik::testing {

// A layout given whole: its position, initial state and anchors, and no
// optional members (so the panel's own defaults apply).
class TestLayout : public SheetPanelLayout {
public:
  TestLayout(SheetPanelPosition position, std::shared_ptr<SheetPanelState> initialState, SheetPanelAnchors anchors)
      : position_(position), initialState_(std::move(initialState)), anchors_(std::move(anchors)) {}

  SheetPanelPosition position() const override { return position_; }
  std::shared_ptr<SheetPanelState> initialState() const override { return initialState_; }
  SheetPanelAnchors anchors() const override { return anchors_; }

private:
  SheetPanelPosition position_;
  std::shared_ptr<SheetPanelState> initialState_;
  SheetPanelAnchors anchors_;
};

}  // namespace morvik::testing
