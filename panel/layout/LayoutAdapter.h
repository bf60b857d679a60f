#pragma once

#include <memory>
#include <vector>

#include "panel/layout/SheetPanelHost.h"
#include "panel/layout/SheetPanelLayout.h"
#include "panel/state/SheetPanelState.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace morvik {

class BehaviorAdapter;
class SheetPanelAdaptiveLayoutAnchor;

// Turns a panel's layout into constraints on its surface and backdrop, and
// answers where things are along the panel's axis (y for top and bottom
// panels, x for left and right): a coordinate always names the surface's
// moving edge, in the host's view.
//
// Three regimes of constraints: resting (the fixed ones and those of one
// state, plus the static or fit-to-bounds ones by content mode), dragging
// (the interaction constraint instead of the state's; it also holds a
// surface put somewhere by hand or caught mid-move, off its state's place)
// and attracting (the attraction constraint, which the spring moves). At
// most one of the interaction and attraction constraints exists;
// `activateLayout` drops both. A new layout takes effect at the next
// `prepareLayout`.
//
// Owned by the panel's interaction core; the host owns the core and
// outlives it. Main thread only.
class LayoutAdapter {
public:
  struct Neighbours {
    std::shared_ptr<SheetPanelState> lower;
    std::shared_ptr<SheetPanelState> upper;
  };

  LayoutAdapter(SheetPanelHost& host, std::shared_ptr<SheetPanelLayout> layout);

  const std::shared_ptr<SheetPanelLayout>& layout() const { return layout_; }
  // Also turns the surface (when there is one) to the layout's position. A
  // layout without anchors stops the process (checkInstallable).
  void setLayout(std::shared_ptr<SheetPanelLayout> layout);

  // The anchored states nearest the top (left) and the bottom (right) of
  // the screen; hidden without anchors.
  std::shared_ptr<SheetPanelState> firstAnchorState() const;
  std::shared_ptr<SheetPanelState> lastAnchorState() const;
  // The anchored states of lowest and highest order; with a single anchor
  // the least expanded state is hidden.
  std::shared_ptr<SheetPanelState> leastExpandedState() const;
  std::shared_ptr<SheetPanelState> mostExpandedState() const;

  // The host's safe-area inset on the panel's own edge, 0 on the others.
  platform::UIEdgeInsets adjustedContentInsets() const;

  // The moving edge now: the interaction or attraction constraint's, else
  // the surface frame's (rounded to pixels). Setting moves the constraint
  // that holds it; at rest it moves the surface and pins the edge there with
  // the interaction constraint, so that a layout pass leaves it in place.
  platform::CGPoint surfaceLocation() const;
  void setSurfaceLocation(platform::CGPoint location);
  // Where `state` puts the moving edge, rounded to pixels.
  platform::CGPoint surfaceLocationFor(const std::shared_ptr<SheetPanelState>& state) const;
  // How far the shown surface is pulled past the most expanded state's
  // position (negative: not yet there), rounded to pixels.
  platform::CGFloat offsetFromMostExpandedAnchor() const;
  // Where `state` puts the moving edge, computed from its anchor (the hidden
  // anchor when it has none) without solving any constraint.
  platform::CGFloat position(const std::shared_ptr<SheetPanelState>& state) const;
  // 100 points beyond the view's edge on the panel's own side.
  std::shared_ptr<SheetPanelLayoutAnchoring> hiddenAnchor() const;
  // The anchored states either side of `coordinate`: the first whose
  // position is at or past it (strictly past when `forward`) and the one
  // before; either may be missing.
  Neighbours neighbourStates(platform::CGFloat coordinate, bool forward) const;

  // Builds the fixed, fit-to-bounds and state constraints; activates none.
  void prepareLayout();
  // Drops motion constraints and activates the fixed ones and those of
  // `state` (the initial state when the layout does not know it), rebuilt
  // for the current geometry; `forceLayout` lays the surface out at once.
  void activateLayout(const std::shared_ptr<SheetPanelState>& state, bool forceLayout);
  // Re-makes the surface's length constraint of static mode (or clears it
  // in fit-to-bounds mode) for the current geometry.
  void rebuildStaticConstraint();

  // Enters the dragging regime at the moving edge plus `offset` on the
  // axis; within a drag it only notes where the edge is now.
  void beginInteraction(const std::shared_ptr<SheetPanelState>& state, platform::CGPoint offset);
  // Pins the moving edge where the surface's frame has it now (unless the
  // interaction constraint holds it already): for a move stopped midway,
  // whose target's constraints would otherwise put it back there.
  void holdSurface();
  // Moves the dragged edge `diff` from where the drag began, rubber-banded
  // past the outermost anchors as the behavior allows, and kept between
  // them when `clampsToRange`.
  void dragEdge(platform::CGFloat diff, bool clampsToRange, const BehaviorAdapter& behavior);
  // Enters the attracting regime where the edge is now, and answers the
  // constant that puts it on `state`'s position.
  platform::CGFloat beginAttraction(const std::shared_ptr<SheetPanelState>& state);

  const std::shared_ptr<platform::NSLayoutConstraint>& interactionConstraint() const { return interactionConstraint_; }
  const std::shared_ptr<platform::NSLayoutConstraint>& attractionConstraint() const { return attractionConstraint_; }
  const std::shared_ptr<platform::NSLayoutConstraint>& staticConstraint() const { return staticConstraint_; }
  const std::shared_ptr<platform::NSLayoutConstraint>& contentBoundingConstraint() const {
    return contentBoundingConstraint_;
  }
  const std::shared_ptr<platform::NSLayoutConstraint>& fitToBoundsConstraint() const { return fitToBoundsConstraint_; }
  const std::vector<std::shared_ptr<platform::NSLayoutConstraint>>& fixedConstraints() const {
    return fixedConstraints_;
  }
  const std::vector<std::shared_ptr<platform::NSLayoutConstraint>>& offConstraints() const { return offConstraints_; }
  // Nil when the state has none.
  const std::vector<std::shared_ptr<platform::NSLayoutConstraint>>* stateConstraints(
      const std::shared_ptr<SheetPanelState>& state) const;

private:
  using Constraints = std::vector<std::shared_ptr<platform::NSLayoutConstraint>>;

  SheetPanelStates anchorStates() const;
  bool isLayoutState(const std::shared_ptr<SheetPanelState>& state) const;
  // The anchor of `state`, or the hidden anchor.
  std::shared_ptr<SheetPanelLayoutAnchoring> anchorOf(const std::shared_ptr<SheetPanelState>& state) const;
  // The edge an anchor measures from, which must lie on the panel's axis.
  SheetPanelReferenceEdge axisReferenceEdgeOf(const SheetPanelLayoutAnchoring& anchor) const;
  platform::CGFloat axisLength(platform::CGSize size) const;
  platform::CGFloat insetOn(SheetPanelReferenceEdge edge) const;
  platform::CGFloat ownInset() const;
  platform::CGFloat movingEdgeOf(const platform::CGRect& frame) const;
  platform::CGFloat displayRounded(platform::CGFloat value) const;
  platform::CGFloat adaptivePosition(const SheetPanelAdaptiveLayoutAnchor& anchor) const;
  void deactivateStateConstraints();
  void rebuildStateConstraints();
  void dropMotionConstraints();
  // Replaces whatever holds the moving edge by the interaction constraint at `at`.
  void pinMovingEdge(platform::CGFloat at);

  SheetPanelHost& host_;
  std::shared_ptr<SheetPanelLayout> layout_;
  platform::CGFloat initialConst_ = 0;
  Constraints fixedConstraints_;
  std::vector<std::pair<std::shared_ptr<SheetPanelState>, Constraints>> stateConstraints_;
  Constraints offConstraints_;
  std::shared_ptr<platform::NSLayoutConstraint> fitToBoundsConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> interactionConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> attractionConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> staticConstraint_;
  std::shared_ptr<platform::NSLayoutConstraint> contentBoundingConstraint_;
};

}  // namespace morvik
