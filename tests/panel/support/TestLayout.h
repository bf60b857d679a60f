#pragma once

#include <memory>

#include "panel/layout/SheetPanelLayout.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"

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

// The edge across the screen from a panel's own one.
inline SheetPanelReferenceEdge farEdge(SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
      return SheetPanelReferenceEdge::bottom;
    case SheetPanelPosition::left:
      return SheetPanelReferenceEdge::right;
    case SheetPanelPosition::bottom:
      return SheetPanelReferenceEdge::top;
    case SheetPanelPosition::right:
      return SheetPanelReferenceEdge::left;
  }
  return SheetPanelReferenceEdge::top;
}

// The bottom layout's three states for a panel on any edge, measured from
// the superview: full 18 points from the far edge, half midway, tip 69
// points from the panel's own edge; it opens half way.
inline std::shared_ptr<SheetPanelLayout> threeStateLayout(SheetPanelPosition position) {
  const auto guide = SheetPanelLayoutReferenceGuide::superview;
  return std::make_shared<TestLayout>(
      position, SheetPanelState::Half(),
      SheetPanelAnchors{
          {SheetPanelState::Full(), SheetPanelLayoutAnchor::absoluteInset(18, farEdge(position), guide)},
          {SheetPanelState::Half(), SheetPanelLayoutAnchor::fractionalInset(0.5, ownEdge(position), guide)},
          {SheetPanelState::Tip(), SheetPanelLayoutAnchor::absoluteInset(69, ownEdge(position), guide)}});
}

}  // namespace morvik::testing
