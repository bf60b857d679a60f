/*
 * Builds and swaps the Auto Layout constraints that place a panel's surface and backdrop in the
 * host's view. The constraints fall into several groups. The fixed set covers the cross axis and
 * the full-size backdrop. There is one set per layout state from the layout's anchors, plus a
 * hidden set. A fit-to-bounds pin and a static length constraint depend on content mode. Two
 * motion constraints complete it: interaction for dragging and attraction for settling.
 * prepareLayout builds the fixed, pin and state sets, and activateLayout turns on the sets for one
 * state. beginInteraction or holdSurface hands the moving edge to the interaction constraint,
 * dragEdge moves it, and beginAttraction replaces it with an attraction constraint. Each motion
 * constraint turns off the state sets and drops the other motion constraint.
 */
#include "panel/layout/LayoutAdapter.h"

#include <algorithm>

#include "panel/behavior/BehaviorAdapter.h"
#include "panel/layout/LayoutGuideProvider.h"
#include "panel/layout/SheetPanelAdaptiveLayoutAnchor.h"
#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "panel/logging/PanelLogging.h"
#include "panel/views/BackdropView.h"
#include "panel/views/SurfaceView.h"
#include "platform/swift/Double.h"
#include "platform/swift/FatalError.h"
#include "platform/uikit/UILayoutGuide.h"

namespace morvik {

using platform::CGFloat;
using platform::NSLayoutConstraint;

namespace {

// At 750 these give way to required constraints. The interaction priority of 1000 equals required,
// so the drag constraint wins.
constexpr platform::UILayoutPriority fitToBoundsPriority{750};
constexpr platform::UILayoutPriority attractionPriority{750};
constexpr platform::UILayoutPriority interactionPriority{1000};

std::string fitToBoundsIdentifier(SheetPanelPosition position) {
  switch (position) {
    case SheetPanelPosition::top:
      return "SheetPanel-fit-to-top";
    case SheetPanelPosition::left:
      return "SheetPanel-fit-to-left";
    case SheetPanelPosition::bottom:
      return "SheetPanel-fit-to-bottom";
    case SheetPanelPosition::right:
      return "SheetPanel-fit-to-right";
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(position));
}

// Sets the priority only when it differs from required, the default, so the interaction constraint
// keeps its own.
std::shared_ptr<NSLayoutConstraint> identified(
    std::shared_ptr<NSLayoutConstraint> constraint, std::string identifier,
    platform::UILayoutPriority priority = platform::UILayoutPriority::required()) {
  constraint->setIdentifier(std::move(identifier));
  if (priority != platform::UILayoutPriority::required()) {
    constraint->setPriority(priority);
  }
  return constraint;
}

// Accepts null, so fields that were never built can be dropped without checks.
void deactivate(const std::shared_ptr<NSLayoutConstraint>& constraint) {
  if (constraint) {
    constraint->setActive(false);
  }
}

}  // namespace

// host_ is a reference and must outlive the adapter.
LayoutAdapter::LayoutAdapter(SheetPanelHost& host, std::shared_ptr<SheetPanelLayout> layout) : host_(host) {
  setLayout(std::move(layout));
}

// The surface is told the new position so that it matches the side the panel attaches to.
void LayoutAdapter::setLayout(std::shared_ptr<SheetPanelLayout> layout) {
  checkInstallable(*layout);
  layout_ = std::move(layout);
  if (const auto surface = host_.surfaceView()) {
    surface->setPosition(layout_->position());
  }
}

// Finds the state by pointer equality with a linear search. The returned pointer points into
// stateConstraints_ and is invalid after the next rebuildStateConstraints.
const std::vector<std::shared_ptr<NSLayoutConstraint>>* LayoutAdapter::stateConstraints(
    const std::shared_ptr<SheetPanelState>& state) const {
  const auto found = std::find_if(stateConstraints_.begin(), stateConstraints_.end(),
                                  [&](const auto& entry) { return entry.first == state; });
  return found == stateConstraints_.end() ? nullptr : &found->second;
}

// Old fixed constraints are turned off before being replaced, so they never stay active beside the
// new ones. Nothing built here is activated; activateLayout does that.
void LayoutAdapter::prepareLayout() {
  NSLayoutConstraint::deactivateConstraints(fixedConstraints_);
  const auto surface = requiredSurfaceView(host_);
  const auto backdrop = host_.backdropView();
  const auto view = host_.view();
  surface->setTranslatesAutoresizingMaskIntoConstraints(false);
  backdrop->setTranslatesAutoresizingMaskIntoConstraints(false);

  const SheetPanelPosition position = layout_->position();
  Constraints fixed;
  // When the layout supplies no constraints of its own, the surface spans the safe area across its
  // axis. A bottom panel, for example, runs from safe-area left to safe-area right.
  if (auto own = layout_->prepareLayout(surface, view)) {
    fixed = std::move(*own);
  } else {
    const auto& safeArea = view->safeAreaLayoutGuide();
    if (movesVertically(position)) {
      fixed = {surface->leftAnchor()->constraintEqualToAnchor(safeArea->leftAnchor(), 0.0),
               surface->rightAnchor()->constraintEqualToAnchor(safeArea->rightAnchor(), 0.0)};
    } else {
      fixed = {surface->topAnchor()->constraintEqualToAnchor(safeArea->topAnchor(), 0.0),
               surface->bottomAnchor()->constraintEqualToAnchor(safeArea->bottomAnchor(), 0.0)};
    }
  }
  // The backdrop always fills the whole view, even when the layout supplied its own constraints.
  fixed.push_back(backdrop->topAnchor()->constraintEqualToAnchor(view->topAnchor(), 0.0));
  fixed.push_back(backdrop->leftAnchor()->constraintEqualToAnchor(view->leftAnchor(), 0.0));
  fixed.push_back(backdrop->rightAnchor()->constraintEqualToAnchor(view->rightAnchor(), 0.0));
  fixed.push_back(backdrop->bottomAnchor()->constraintEqualToAnchor(view->bottomAnchor(), 0.0));
  fixedConstraints_ = std::move(fixed);

  deactivate(fitToBoundsConstraint_);
  fitToBoundsConstraint_ = nullptr;
  // Pins the surface's attached edge to the view's edge at priority 750. It is built only in
  // fit-to-bounds mode and activated later by activateLayout.
  if (host_.contentMode() == SheetPanelContentMode::fitToBounds) {
    std::shared_ptr<NSLayoutConstraint> pin;
    switch (position) {
      case SheetPanelPosition::top:
        pin = surface->topAnchor()->constraintEqualToAnchor(view->topAnchor(), 0.0);
        break;
      case SheetPanelPosition::left:
        pin = surface->leftAnchor()->constraintEqualToAnchor(view->leftAnchor(), 0.0);
        break;
      case SheetPanelPosition::bottom:
        pin = surface->bottomAnchor()->constraintEqualToAnchor(view->bottomAnchor(), 0.0);
        break;
      case SheetPanelPosition::right:
        pin = surface->rightAnchor()->constraintEqualToAnchor(view->rightAnchor(), 0.0);
        break;
    }
    fitToBoundsConstraint_ = identified(pin, fitToBoundsIdentifier(position), fitToBoundsPriority);
  }
  rebuildStateConstraints();
}

void LayoutAdapter::deactivateStateConstraints() {
  for (const auto& [state, constraints] : stateConstraints_) {
    NSLayoutConstraint::deactivateConstraints(constraints);
  }
  NSLayoutConstraint::deactivateConstraints(offConstraints_);
}

// Each anchor yields its state's constraints, tagged with the state's description. The hidden set
// comes from anchorOf(Hidden) and is built whether or not the layout lists that state.
void LayoutAdapter::rebuildStateConstraints() {
  deactivateStateConstraints();
  stateConstraints_.clear();
  const SheetPanelAnchors anchors = layout_->anchors();
  for (const auto& [state, anchor] : anchors) {
    Constraints constraints = anchor->layoutConstraints(host_, layout_->position());
    for (const auto& constraint : constraints) {
      constraint->setIdentifier("SheetPanel-" + state->description() + "-constraint");
    }
    stateConstraints_.emplace_back(state, std::move(constraints));
  }
  offConstraints_ = anchorOf(SheetPanelState::Hidden())->layoutConstraints(host_, layout_->position());
  for (const auto& constraint : offConstraints_) {
    constraint->setIdentifier("SheetPanel-hidden-constraint");
  }
}

void LayoutAdapter::dropMotionConstraints() {
  deactivate(interactionConstraint_);
  interactionConstraint_ = nullptr;
  deactivate(attractionConstraint_);
  attractionConstraint_ = nullptr;
}

// A requested state that the layout does not know falls back to its initial state. The state sets
// are rebuilt on every call, so anchor changes are picked up. Hidden uses the off set.
void LayoutAdapter::activateLayout(const std::shared_ptr<SheetPanelState>& requested, bool forceLayout) {
  dropMotionConstraints();
  NSLayoutConstraint::activateConstraints(fixedConstraints_);
  if (host_.contentMode() == SheetPanelContentMode::fitToBounds && fitToBoundsConstraint_) {
    fitToBoundsConstraint_->setActive(true);
  }
  const auto state = isLayoutState(requested) ? requested : layout_->initialState();
  rebuildStateConstraints();
  if (state == SheetPanelState::Hidden()) {
    NSLayoutConstraint::activateConstraints(offConstraints_);
  } else if (const auto* constraints = stateConstraints(state)) {
    NSLayoutConstraint::activateConstraints(*constraints);
  } else {
    PanelLogging::fault("Error: can not find any constraints for " + state->description());
  }

  const auto surface = requiredSurfaceView(host_);
  // Without forceLayout only the constraints change, and the frame updates on the next layout
  // pass. With it, the superview is laid out now, but only while the surface is in a window.
  if (!forceLayout) {
    PanelLogging::debug("activateLayout for " + state->description());
    return;
  }
  if (surface->window()) {
    if (const auto superview = surface->superview()) {
      superview->layoutIfNeeded();
    }
  }
  // During an animation the presentation frame shows where the surface appears, which can differ
  // from the model frame.
  const auto presentation = surface->layer()->presentation();
  PanelLogging::debug("activateLayout for " + state->description() + " -- surface.presentation = " +
                      PanelLogging::describe(presentation ? presentation->frame() : surface->frame()) +
                      " surface.frame = " + PanelLogging::describe(surface->frame()));
}

// Fixes the surface's length along its axis for static mode. Fit-to-bounds mode gets no constraint
// and an overflow of 0. Otherwise the kind of anchor for the most expanded state decides, and a
// missing anchor is fatal.
void LayoutAdapter::rebuildStaticConstraint() {
  deactivate(staticConstraint_);
  staticConstraint_ = nullptr;
  deactivate(contentBoundingConstraint_);
  contentBoundingConstraint_ = nullptr;

  const auto surface = requiredSurfaceView(host_);
  if (host_.contentMode() == SheetPanelContentMode::fitToBounds) {
    surface->setContainerOverflow(0);
    surface->setNeedsUpdateConstraints();
    return;
  }
  const auto anchor = layout_->anchors().anchor(mostExpandedState());
  if (!anchor) {
    platform::fatalError("A panel in static mode needs an anchor for its most expanded state");
  }
  const SheetPanelPosition position = layout_->position();
  const auto view = host_.view();
  const auto length = LayoutGuideProvider::of(*surface).axisDimensionAnchor(position);
  // The safe-area inset is added only when the anchor refers to the safe area.
  const CGFloat own = anchor->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea ? ownInset() : 0;
  if (dynamic_cast<const SheetPanelIntrinsicLayoutAnchor*>(anchor.get()) != nullptr) {
    staticConstraint_ = length->constraintEqualToConstant(axisLength(surface->intrinsicContentSize()) + own);
  } else if (const auto* adaptive = dynamic_cast<const SheetPanelAdaptiveLayoutAnchor*>(anchor.get())) {
    const auto content = LayoutGuideProvider::of(*adaptive->contentLayoutGuide()).axisDimensionAnchor(position);
    if (const auto bounding = resolvedGuide(adaptive->contentBoundingGuide(), host_)) {
      const auto limit = bounding->axisDimensionAnchor(position);
      contentBoundingConstraint_ =
          adaptive->isAbsolute() ? content->constraintLessThanOrEqualToAnchor(limit, adaptive->offset())
                                 : content->constraintLessThanOrEqualToAnchorMultiplier(limit, adaptive->offset());
      staticConstraint_ = length->constraintLessThanOrEqualToAnchor(content, own);
    } else {
      staticConstraint_ = length->constraintEqualToAnchor(content, own);
    }
  } else if (attachesToMinEdge(position)) {
    staticConstraint_ = length->constraintEqualToConstant(this->position(lastAnchorState()));
  } else {
    // For other anchors on a bottom or right panel, the view length equals the surface length plus
    // the first anchor state's position. Example: a view of 800 and a position of 100 give a
    // surface of 700.
    staticConstraint_ = LayoutGuideProvider::of(*view).axisDimensionAnchor(position)->constraintEqualToAnchor(
        length, this->position(firstAnchorState()));
  }
  staticConstraint_->setIdentifier(movesVertically(position) ? "SheetPanel-static-height" : "SheetPanel-static-width");
  staticConstraint_->setActive(true);
  if (contentBoundingConstraint_) {
    contentBoundingConstraint_->setActive(true);
  }
  // Outside fit-to-bounds mode, the surface's overflow is the view's whole axis length.
  surface->setContainerOverflow(axisLength(view->bounds().size));
  surface->setNeedsUpdateConstraints();
}

// If an interaction constraint still holds the surface, as when a finger catches it mid-move, the
// drag starts from that constant and the offset is ignored. Otherwise it starts at the moving edge
// plus the offset. Example: an edge at 300 and offset.y 12 give 312.
void LayoutAdapter::beginInteraction(const std::shared_ptr<SheetPanelState>& /*state*/, platform::CGPoint offset) {
  if (interactionConstraint_) {
    initialConst_ = interactionConstraint_->constant();
    return;
  }
  // The offset's own-axis component: a left or right panel moves along x.
  initialConst_ =
      movingEdgeOf(requiredSurfaceView(host_)->frame()) + (movesVertically(layout_->position()) ? offset.y : offset.x);
  pinMovingEdge(initialConst_);
}

// Freezes the surface where its frame is now, unless a drag constraint already holds it.
void LayoutAdapter::holdSurface() {
  if (!interactionConstraint_) {
    pinMovingEdge(movingEdgeOf(requiredSurfaceView(host_)->frame()));
  }
}

// The constant is the moving edge's coordinate in the view. A top panel ties its bottom to the
// view's top, and a bottom panel ties its top to the view's top.
void LayoutAdapter::pinMovingEdge(CGFloat at) {
  dropMotionConstraints();
  deactivateStateConstraints();

  const auto surface = requiredSurfaceView(host_);
  const auto view = host_.view();
  std::shared_ptr<NSLayoutConstraint> constraint;
  switch (layout_->position()) {
    case SheetPanelPosition::top:
      constraint = surface->bottomAnchor()->constraintEqualToAnchor(view->topAnchor(), at);
      break;
    case SheetPanelPosition::left:
      constraint = surface->rightAnchor()->constraintEqualToAnchor(view->leftAnchor(), at);
      break;
    case SheetPanelPosition::bottom:
      constraint = surface->topAnchor()->constraintEqualToAnchor(view->topAnchor(), at);
      break;
    case SheetPanelPosition::right:
      constraint = surface->leftAnchor()->constraintEqualToAnchor(view->leftAnchor(), at);
      break;
  }
  interactionConstraint_ = identified(constraint, "SheetPanel-interaction", interactionPriority);
  interactionConstraint_->setActive(true);
}

// The new constant is the drag start plus diff, passed through the behavior's rubber band over the
// first-to-last anchor range. With clampsToRange it is also held inside that range. Example: 312 -
// 400 = -88 becomes 100 when the lowest position is 100. Without an interaction constraint nothing
// moves.
void LayoutAdapter::dragEdge(CGFloat diff, bool clampsToRange, const BehaviorAdapter& behavior) {
  const CGFloat lowest = position(firstAnchorState());
  const CGFloat highest = position(lastAnchorState());
  const CGFloat base = axisLength(host_.view()->bounds().size);
  const CGFloat dragged = behavior.rubberBanded(initialConst_ + diff, lowest, highest, base);
  if (interactionConstraint_) {
    interactionConstraint_->setConstant(clampsToRange ? std::min(highest, std::max(lowest, dragged)) : dragged);
  }
  PanelLogging::debug("update surface location = " + PanelLogging::describe(surfaceLocation()));
}

CGFloat LayoutAdapter::beginAttraction(const std::shared_ptr<SheetPanelState>& state) {
  // Read first, while the constraint that holds the edge is still in place
  // (the frame may not have been laid out since it last moved).
  const platform::CGPoint location = surfaceLocation();
  deactivate(attractionConstraint_);
  const auto anchor = anchorOf(state);
  deactivateStateConstraints();
  deactivate(interactionConstraint_);
  interactionConstraint_ = nullptr;

  const SheetPanelPosition panelPosition = layout_->position();
  const LayoutGuideProvider guide = resolvedGuide(anchor->referenceGuide(), host_);
  const CGFloat current = movesVertically(panelPosition) ? location.y : location.x;
  const CGFloat length = axisLength(host_.view()->bounds().size);
  const CGFloat target = position(state);
  const SheetPanelReferenceEdge edge = axisReferenceEdgeOf(*anchor);
  const CGFloat inset = anchor->referenceGuide() == SheetPanelLayoutReferenceGuide::safeArea ? insetOn(edge) : 0;
  const auto surface = requiredSurfaceView(host_);

  // Measured from the guide's edge the anchor refers to, so that reading the
  // location back through the same anchor gives `current` again.
  const bool fromMinEdge = edge == SheetPanelReferenceEdge::top || edge == SheetPanelReferenceEdge::left;
  // The constant is measured from the anchor's reference edge so that the new constraint keeps the
  // surface where it is. Example: a bottom edge, length 800, current 300 and inset 34 give -466,
  // and 766 - 466 = 300. A target of 200 gives -566.
  const CGFloat constant = fromMinEdge ? current - inset : -(length - current) + inset;
  const CGFloat targetConstant = fromMinEdge ? target - inset : target - length + inset;
  std::shared_ptr<NSLayoutConstraint> constraint;
  if (movesVertically(panelPosition)) {
    // The constrained edge is the one facing away from the side the panel attaches to.
    const auto moving = attachesToMinEdge(panelPosition) ? surface->bottomAnchor() : surface->topAnchor();
    constraint = moving->constraintEqualToAnchor(fromMinEdge ? guide.topAnchor : guide.bottomAnchor, constant);
  } else {
    const auto moving = attachesToMinEdge(panelPosition) ? surface->rightAnchor() : surface->leftAnchor();
    constraint = moving->constraintEqualToAnchor(fromMinEdge ? guide.leftAnchor : guide.rightAnchor, constant);
  }
  attractionConstraint_ = identified(constraint, "SheetPanel-attraction", attractionPriority);
  attractionConstraint_->setActive(true);
  // The attraction constraint still holds the current location. The target constant is returned
  // for the caller to use.
  return targetConstant;
}

}  // namespace morvik
