// Where the states put the surface, and where it is: the layout adapter's
// answers that solve no constraint.
#include <algorithm>
#include <cmath>
#include <limits>

#include "panel/layout/LayoutAdapter.h"
#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "panel/views/SurfaceView.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UILayoutGuide.h"
#include "platform/uikit/UIScreen.h"

namespace morvik {

using platform::CGFloat;
using platform::CGPoint;
using platform::CGRect;
using platform::CGSize;

namespace {

// Stops the process for an anchor of none of the three kinds this file handles; callers reach it
// after every dynamic_cast has failed.
[[noreturn]] void unsupportedAnchor() { platform::fatalError("Unsupported a SheetPanelLayoutAnchoring object"); }

// Top and left are the low end of their axis, from which coordinates grow inward; bottom and right
// measure back from the far end of the view.
bool isMinEdge(SheetPanelReferenceEdge edge) {
  return edge == SheetPanelReferenceEdge::top || edge == SheetPanelReferenceEdge::left;
}

// An edge lies on the axis when both it and the panel are vertical, or both are horizontal: a
// bottom panel accepts top and bottom reference edges, never left or right.
bool liesOnAxis(SheetPanelReferenceEdge edge, SheetPanelPosition position) {
  const bool vertical = edge == SheetPanelReferenceEdge::top || edge == SheetPanelReferenceEdge::bottom;
  return vertical == movesVertically(position);
}

}  // namespace

SheetPanelStates LayoutAdapter::anchorStates() const { return layout_->anchors().states(); }

bool LayoutAdapter::isLayoutState(const std::shared_ptr<SheetPanelState>& state) const {
  return state == SheetPanelState::Hidden() || layout_->anchors().contains(state);
}

// Both ends come from the same sort, so with a single anchor the first and last states are the
// same state.
std::shared_ptr<SheetPanelState> LayoutAdapter::firstAnchorState() const {
  const SheetPanelStates sorted = sortedStates(anchorStates(), layout_->position());
  return sorted.empty() ? SheetPanelState::Hidden() : sorted.front();
}

std::shared_ptr<SheetPanelState> LayoutAdapter::lastAnchorState() const {
  const SheetPanelStates sorted = sortedStates(anchorStates(), layout_->position());
  return sorted.empty() ? SheetPanelState::Hidden() : sorted.back();
}

namespace {

// The sort is stable, so states of equal order keep the order anchors().states() gave them; it
// works on a copy and returns it.
SheetPanelStates byOrder(SheetPanelStates states) {
  std::stable_sort(states.begin(), states.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
  return states;
}

}  // namespace

std::shared_ptr<SheetPanelState> LayoutAdapter::leastExpandedState() const {
  const SheetPanelStates states = byOrder(anchorStates());
  // size <= 1 covers both the empty and the single-anchor cases, and each gives hidden; with two
  // or more anchors this is the state of lowest order.
  return states.size() <= 1 ? SheetPanelState::Hidden() : states.front();
}

std::shared_ptr<SheetPanelState> LayoutAdapter::mostExpandedState() const {
  const SheetPanelStates states = byOrder(anchorStates());
  return states.empty() ? SheetPanelState::Hidden() : states.back();
}

platform::UIEdgeInsets LayoutAdapter::adjustedContentInsets() const {
  const platform::UIEdgeInsets safeArea = host_.safeAreaInsets();
  platform::UIEdgeInsets insets = platform::UIEdgeInsets::zero();
  switch (layout_->position()) {
    case SheetPanelPosition::top:
      insets.top = safeArea.top;
      break;
    case SheetPanelPosition::left:
      insets.left = safeArea.left;
      break;
    case SheetPanelPosition::bottom:
      insets.bottom = safeArea.bottom;
      break;
    case SheetPanelPosition::right:
      insets.right = safeArea.right;
      break;
  }
  return insets;
}

CGFloat LayoutAdapter::axisLength(CGSize size) const {
  return movesVertically(layout_->position()) ? size.height : size.width;
}

// Maps a reference edge to the safe-area inset on that same side.
CGFloat LayoutAdapter::insetOn(SheetPanelReferenceEdge edge) const {
  const platform::UIEdgeInsets safeArea = host_.safeAreaInsets();
  switch (edge) {
    case SheetPanelReferenceEdge::top:
      return safeArea.top;
    case SheetPanelReferenceEdge::left:
      return safeArea.left;
    case SheetPanelReferenceEdge::bottom:
      return safeArea.bottom;
    case SheetPanelReferenceEdge::right:
      return safeArea.right;
  }
  // Reached only for an edge outside the four cases.
  unexpectedEnumerationValue("SheetPanelReferenceEdge", static_cast<long>(edge));
}

CGFloat LayoutAdapter::ownInset() const { return insetOn(ownEdge(layout_->position())); }

// The moving edge is the side facing into the view: maxY of a top panel, minY of a bottom one, and
// likewise on x. A bottom panel framed at y 500 with height 300 has its moving edge at 500.
CGFloat LayoutAdapter::movingEdgeOf(const CGRect& frame) const {
  switch (layout_->position()) {
    case SheetPanelPosition::top:
      return frame.maxY();
    case SheetPanelPosition::left:
      return frame.maxX();
    case SheetPanelPosition::bottom:
      return frame.minY();
    case SheetPanelPosition::right:
      return frame.minX();
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(layout_->position()));
}

// Rounds to the pixel grid. At scale 3, 100.4 becomes round(301.2) / 3 = 301 / 3 ≈ 100.333. It
// falls back to the main screen's scale when there is no surface or the surface reports 0, so the
// division never uses 0.
CGFloat LayoutAdapter::displayRounded(CGFloat value) const {
  const auto surface = host_.surfaceView();
  CGFloat scale = surface ? surface->traitCollection().displayScale : 0;
  if (scale == 0) {
    scale = platform::UIScreen::main()->scale();
  }
  return std::round(value * scale) / scale;
}

// A negative absolute inset from the panel's own edge of the superview. For a bottom panel,
// position() gives maxY - (-100) = maxY + 100, and for a top panel minY - 100: the moving edge
// sits 100 points outside the view.
std::shared_ptr<SheetPanelLayoutAnchoring> LayoutAdapter::hiddenAnchor() const {
  return SheetPanelLayoutAnchor::absoluteInset(-100.0, ownEdge(layout_->position()),
                                               SheetPanelLayoutReferenceGuide::superview);
}

std::shared_ptr<SheetPanelLayoutAnchoring> LayoutAdapter::anchorOf(
    const std::shared_ptr<SheetPanelState>& state) const {
  auto anchor = layout_->anchors().anchor(state);
  return anchor ? anchor : hiddenAnchor();
}

// A plain layout anchor names its own edge; intrinsic and adaptive anchors always measure from the
// panel's own edge. An edge off the axis, such as left for a bottom panel, stops the process.
SheetPanelReferenceEdge LayoutAdapter::axisReferenceEdgeOf(const SheetPanelLayoutAnchoring& anchor) const {
  SheetPanelReferenceEdge edge;
  if (const auto* layoutAnchor = dynamic_cast<const SheetPanelLayoutAnchor*>(&anchor)) {
    edge = layoutAnchor->referenceEdge();
  } else if (dynamic_cast<const SheetPanelIntrinsicLayoutAnchor*>(&anchor) != nullptr ||
             dynamic_cast<const SheetPanelAdaptiveLayoutAnchor*>(&anchor) != nullptr) {
    edge = ownEdge(layout_->position());
  } else {
    unsupportedAnchor();
  }
  if (!liesOnAxis(edge, layout_->position())) {
    platform::fatalError("Unsupported reference edges");
  }
  return edge;
}

// The surface length comes from the content guide's frame on the axis, and the shown-less part is
// either the offset itself or that fraction of the length. The result is then bounded by the
// content-bounding guide, if there is one.
CGFloat LayoutAdapter::adaptivePosition(const SheetPanelAdaptiveLayoutAnchor& anchor) const {
  const CGRect bounds = host_.view()->bounds();
  const bool safeArea = anchor.referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea;
  const CGFloat length = axisLength(anchor.contentLayoutGuide()->layoutFrame().size);
  const CGFloat shownLess = anchor.isAbsolute() ? anchor.offset() : anchor.offset() * length;
  // An empty limit turns into an infinite bound below, so the min and max leave the position as it
  // is.
  std::optional<CGRect> limit;
  switch (anchor.contentBoundingGuide()) {
    case SheetPanelLayoutContentBoundingGuide::none:
      break;
    case SheetPanelLayoutContentBoundingGuide::superview:
      limit = bounds;
      break;
    case SheetPanelLayoutContentBoundingGuide::safeArea:
      limit = host_.safeAreaInsets().inset(bounds);
      break;
  }
  const bool vertical = movesVertically(layout_->position());
  if (attachesToMinEdge(layout_->position())) {
    // The guide's own edge is its top (left) one, inset by the safe area
    // when the guide is the safe area, as the anchor's constraint has it.
    const CGFloat farLimit =
        limit ? (vertical ? limit->maxY() : limit->maxX()) : std::numeric_limits<CGFloat>::infinity();
    // min keeps the moving edge from passing the bounding guide's far edge when the content is
    // longer than the guide.
    return std::min(farLimit, (safeArea ? ownInset() : 0) + length - shownLess);
  }
  const CGFloat nearLimit =
      limit ? (vertical ? limit->minY() : limit->minX()) : -std::numeric_limits<CGFloat>::infinity();
  const CGFloat reference = axisLength(bounds.size) - (safeArea ? ownInset() : 0);
  // Suppose a bottom panel in a view 800 high with a safe-area bottom of 34, content 300 long and
  // a fractional offset of 0.1. Then 766 - 300 + 30 = 496. With 900 of content it gives 766 - 900
  // + 90 = -44, which a safe-area bound with top inset 47 raises to 47.
  return std::max(reference - length + shownLess, nearLimit);
}

CGFloat LayoutAdapter::position(const std::shared_ptr<SheetPanelState>& state) const {
  const auto anchor = anchorOf(state);
  const CGRect bounds = host_.view()->bounds();
  // Intrinsic anchors take the surface's intrinsic content size as the length and, unlike adaptive
  // ones, have no bounding limit.
  if (const auto* intrinsic = dynamic_cast<const SheetPanelIntrinsicLayoutAnchor*>(anchor.get())) {
    const bool safeArea = intrinsic->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea;
    const CGFloat length = axisLength(requiredSurfaceView(host_)->intrinsicContentSize());
    const CGFloat shownLess = intrinsic->isAbsolute() ? intrinsic->offset() : intrinsic->offset() * length;
    if (attachesToMinEdge(layout_->position())) {
      // Example: a top panel with a safe-area top of 47, intrinsic height 250 and an absolute
      // offset of 20 gives 47 + 250 - 20 = 277.
      return (safeArea ? ownInset() : 0) + length - shownLess;
    }
    return axisLength(bounds.size) - (safeArea ? ownInset() : 0) - length + shownLess;
  }
  if (const auto* adaptive = dynamic_cast<const SheetPanelAdaptiveLayoutAnchor*>(anchor.get())) {
    return adaptivePosition(*adaptive);
  }
  if (const auto* layoutAnchor = dynamic_cast<const SheetPanelLayoutAnchor*>(anchor.get())) {
    const CGRect rect = layoutAnchor->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea
                            ? host_.safeAreaInsets().inset(bounds)
                            : bounds;
    // A fractional inset scales with the reference rect's length on the axis. With the superview
    // guide on a view 800 high, inset 0.25 from the bottom gives 800 - 200 = 600.
    const CGFloat inset =
        layoutAnchor->isAbsolute() ? layoutAnchor->inset() : layoutAnchor->inset() * axisLength(rect.size);
    switch (layoutAnchor->referenceEdge()) {
      case SheetPanelReferenceEdge::top:
        return rect.minY() + inset;
      case SheetPanelReferenceEdge::left:
        return rect.minX() + inset;
      case SheetPanelReferenceEdge::bottom:
        return rect.maxY() - inset;
      case SheetPanelReferenceEdge::right:
        return rect.maxX() - inset;
    }
    unexpectedEnumerationValue("SheetPanelReferenceEdge", static_cast<long>(layoutAnchor->referenceEdge()));
  }
  // Anchors of any other kind stop the process.
  unsupportedAnchor();
}

namespace {

// Puts a scalar on the panel's axis with 0 on the other coordinate; callers read only the axis
// component.
CGPoint onAxis(CGFloat value, SheetPanelPosition position) {
  return movesVertically(position) ? CGPoint{0, value} : CGPoint{value, 0};
}

}  // namespace

CGPoint LayoutAdapter::surfaceLocation() const {
  const SheetPanelPosition panelPosition = layout_->position();
  // The interaction constraint's constant is the edge's coordinate itself.
  if (interactionConstraint_) {
    return onAxis(interactionConstraint_->constant(), panelPosition);
  }
  // The attraction constant is measured from the anchor's reference edge, past its safe-area inset
  // when the guide is the safe area. Example: a bottom edge, a view 800 high, an inset of 34 and a
  // constant of -300 give 800 - 300 - 34 = 466.
  if (attractionConstraint_) {
    // The host's current state decides the reference edge here and in setSurfaceLocation, so the
    // two stay each other's inverse only while that state is unchanged.
    const auto anchor = anchorOf(host_.state());
    const SheetPanelReferenceEdge edge = axisReferenceEdgeOf(*anchor);
    const CGFloat inset = anchor->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea ? insetOn(edge) : 0;
    const CGFloat constant = attractionConstraint_->constant();
    return onAxis(isMinEdge(edge) ? constant + inset : axisLength(host_.view()->bounds().size) + constant - inset,
                  panelPosition);
  }
  return onAxis(displayRounded(movingEdgeOf(requiredSurfaceView(host_)->frame())), panelPosition);
}

void LayoutAdapter::setSurfaceLocation(CGPoint location) {
  const SheetPanelPosition panelPosition = layout_->position();
  const CGFloat value = movesVertically(panelPosition) ? location.y : location.x;
  if (interactionConstraint_) {
    interactionConstraint_->setConstant(value);
    return;
  }
  if (attractionConstraint_) {
    const auto anchor = anchorOf(host_.state());
    const SheetPanelReferenceEdge edge = axisReferenceEdgeOf(*anchor);
    const CGFloat inset = anchor->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea ? insetOn(edge) : 0;
    // This inverts surfaceLocation: 466 - 800 + 34 = -300, the constant the example started from.
    attractionConstraint_->setConstant(isMinEdge(edge) ? value - inset
                                                       : value - axisLength(host_.view()->bounds().size) + inset);
    return;
  }
  // At rest the state's constraints would put the surface back on the next
  // layout pass: the edge is pinned where it is put, and moved there at once.
  pinMovingEdge(value);
  const auto surface = requiredSurfaceView(host_);
  CGRect frame = surface->frame();
  // Moves the frame's origin so that its moving edge lands on value, keeping the size: a top panel
  // sets origin.y = value - height, so maxY equals value.
  switch (panelPosition) {
    case SheetPanelPosition::top:
      frame.origin.y = value - frame.height();
      break;
    case SheetPanelPosition::left:
      frame.origin.x = value - frame.width();
      break;
    case SheetPanelPosition::bottom:
      frame.origin.y = value;
      break;
    case SheetPanelPosition::right:
      frame.origin.x = value;
      break;
  }
  surface->setFrame(frame);
}

CGPoint LayoutAdapter::surfaceLocationFor(const std::shared_ptr<SheetPanelState>& state) const {
  return onAxis(displayRounded(position(state)), layout_->position());
}

CGFloat LayoutAdapter::offsetFromMostExpandedAnchor() const {
  const auto surface = requiredSurfaceView(host_);
  // While the surface animates, the presentation layer's frame shows where it is on screen;
  // without one, the model frame is used.
  const auto presentation = surface->layer()->presentation();
  const CGFloat edge = movingEdgeOf(presentation ? presentation->frame() : surface->frame());
  const CGFloat expanded = position(mostExpandedState());
  // The subtraction flips with the side so that a positive value always means pulled past the most
  // expanded position. For a bottom panel whose expanded position is 100 and shown edge is 80, it
  // gives 100 - 80 = 20.
  return displayRounded(attachesToMinEdge(layout_->position()) ? edge - expanded : expanded - edge);
}

LayoutAdapter::Neighbours LayoutAdapter::neighbourStates(CGFloat coordinate, bool forward) const {
  const SheetPanelStates sorted = sortedStates(anchorStates(), layout_->position());
  for (std::size_t index = 0; index < sorted.size(); ++index) {
    const CGFloat at = position(sorted[index]);
    // With positions 100, 400 and 700 and a coordinate of 400, a non-forward search stops at 400
    // and gives (100, 400), while a forward one gives (400, 700).
    if (forward ? at > coordinate : at >= coordinate) {
      return {index == 0 ? nullptr : sorted[index - 1], sorted[index]};
    }
  }
  // Past every position the result is (last, none); with no anchors both are none. A coordinate
  // before the first position gives (none, first) from the loop.
  return {sorted.empty() ? nullptr : sorted.back(), nullptr};
}

}  // namespace morvik
