// Who takes a touch: the panel's answers to its pan's delegate questions,
// whether the tracked scroll view keeps a drag, and where a released drag
// settles or whether it removes the panel.
#include <algorithm>
#include <cmath>

#include "panel/interaction/Core.h"
#include "panel/logging/PanelLogging.h"
#include "platform/swift/Double.h"
#include "platform/uikit/gestures/UIGestureRecognizerKinds.h"
#include "platform/uikit/lists/UITableView.h"

namespace morvik {

using platform::CGFloat;
using platform::CGPoint;
using platform::doubleDescription;
using platform::UIGestureRecognizer;
using platform::UIGestureRecognizerState;

namespace {

// Is the name the platform's own sheet gives its background-dismiss recognizer.
constexpr const char* sheetBackgroundDismissRecognizerName = "_UISheetInteractionBackgroundDismissRecognizer";

// True for pan, swipe, rotation and pinch recognizers, including their subclasses through
// dynamic_cast. Every other kind, such as taps, is treated as discrete and falls to the
// resting-surface rule in the simultaneity answer.
bool isContinuousKind(const UIGestureRecognizer& recognizer) {
  return dynamic_cast<const platform::UIPanGestureRecognizer*>(&recognizer) != nullptr ||
         dynamic_cast<const platform::UISwipeGestureRecognizer*>(&recognizer) != nullptr ||
         dynamic_cast<const platform::UIRotationGestureRecognizer*>(&recognizer) != nullptr ||
         dynamic_cast<const platform::UIPinchGestureRecognizer*>(&recognizer) != nullptr;
}

// Matches by identity, not by kind, so only recognizers attached to this very scroll view count. A
// recognizer on one of its subviews does not.
bool belongsTo(const UIGestureRecognizer& recognizer, const platform::UIScrollView& scrollView) {
  const auto& recognizers = scrollView.gestureRecognizers();
  return std::any_of(recognizers.begin(), recognizers.end(),
                     [&](const auto& each) { return each.get() == &recognizer; });
}

// The walk starts at the view's superview, so a view is never its own descendant. It is false once
// the chain runs out without meeting `ancestor`.
bool isDescendant(const platform::UIView& view, const platform::UIView& ancestor) {
  for (auto each = view.superview(); each; each = each->superview()) {
    if (each.get() == &ancestor) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Only the core's own pan gets a yes. Another panel's pan always runs alongside it. Continuous
// gestures run alongside when the touch is in the grabber area, or when they are attached to the
// tracked scroll view.
std::optional<bool> Core::gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer& recognizer,
                                                                         UIGestureRecognizer& other) {
  if (&recognizer != panGestureRecognizer_.get()) {
    return false;
  }
  if (dynamic_cast<const SheetPanelPanGestureRecognizer*>(&other) != nullptr) {
    return true;
  }
  if (isContinuousKind(other)) {
    if (isGrabberArea(recognizer.location(surfaceView_.get()))) {
      return true;
    }
    const auto scrollView = this->scrollView();
    return scrollView && belongsTo(other, *scrollView);
  }
  // Taps and the like run alongside only while the surface rests.
  const CGFloat resting = axis(layoutAdapter_->surfaceLocation()) - layoutAdapter_->position(state_);
  // The surface counts as resting within one physical pixel of the state's position. At display
  // scale 3 the tolerance is 1/3 point: a surface at 100.2 with the state at 100 rests, while one
  // at 100.4 does not.
  return std::abs(resting) < 1 / displayScale();
}

// No check on which recognizer is asked. Yes for a panel pan whose view contains this surface (an
// enclosing panel), for the platform sheet's dismiss recognizer, and for any touch in the grabber
// area.
std::optional<bool> Core::gestureRecognizerShouldBeRequiredToFail(UIGestureRecognizer& recognizer,
                                                                  UIGestureRecognizer& other) {
  if (dynamic_cast<const SheetPanelPanGestureRecognizer*>(&other) != nullptr) {
    if (const auto view = other.view(); view && isDescendant(*surfaceView_, *view)) {
      return true;
    }
  }
  if (other.name() == sheetBackgroundDismissRecognizerName) {
    return true;
  }
  return isGrabberArea(recognizer.location(surfaceView_.get()));
}

// Only the core's own pan is ever made to wait. Of the scroll view's recognizers, only its pan can
// make it wait, and only off the grabber while fully expanded. With the default threshold of -30,
// a pull difference of -40 makes the panel wait and -10 does not.
std::optional<bool> Core::gestureRecognizerShouldRequireFailure(UIGestureRecognizer& recognizer,
                                                                UIGestureRecognizer& other) {
  if (&recognizer != panGestureRecognizer_.get()) {
    return false;
  }
  if (const auto scrollView = this->scrollView(); scrollView && belongsTo(other, *scrollView)) {
    if (&other != scrollView->panGestureRecognizer().get()) {
      return false;
    }
    if (isGrabberArea(recognizer.location(surfaceView_.get())) || !isMostExpanded(state_)) {
      return false;
    }
    return pullDifference(*scrollView) <= scrollBounceThreshold_;
  }
  // Another panel's pan must fail first unless it sits on a view containing this surface, or it
  // has no view.
  if (dynamic_cast<const SheetPanelPanGestureRecognizer*>(&other) != nullptr) {
    const auto view = other.view();
    return !view || !isDescendant(*surfaceView_, *view);
  }
  // Discrete gestures and the sheet's dismiss recognizer never hold the pan back. Other continuous
  // gestures do, unless the touch is in the grabber.
  if (!isContinuousKind(other)) {
    return false;
  }
  if (other.name() == sheetBackgroundDismissRecognizerName) {
    return false;
  }
  return !isGrabberArea(recognizer.location(surfaceView_.get()));
}

// True means the panel skips this frame and the content keeps the touch. The caller re-asks on
// every changed and ended frame.
bool Core::shouldScrollViewHandleTouch(const std::shared_ptr<platform::UIScrollView>& scrollView, CGPoint location,
                                       CGFloat velocity) {
  if (!scrollView) {
    return false;
  }
  // Any other recognizer of the scroll view that is under way wins outright, for example a pinch
  // zoom.
  for (const auto& each : scrollView->gestureRecognizers()) {
    if (each != scrollView->panGestureRecognizer() &&
        (each->state() == UIGestureRecognizerState::began || each->state() == UIGestureRecognizerState::changed)) {
      return true;
    }
  }
  // Past this point the content can keep the drag only while the panel rests exactly at its most
  // expanded anchor and no panel drag has begun.
  if (!isMostExpanded(state_) || interactionInProgress_ || layoutAdapter_->offsetFromMostExpandedAnchor() != 0) {
    return false;
  }
  const CGPoint start = panGestureRecognizer_->initialLocation();
  const bool grabbed = isGrabberArea(location);
  const bool grabbedAtStart = isGrabberArea(start);
  // A drag that began in the content and slid into the grabber stays with the content.
  if (grabbed && !grabbedAtStart) {
    return true;
  }
  if (grabbedAtStart && !surfaceView_->frame().contains(location)) {
    return false;
  }
  if (!scrollView->convertTo(scrollView->bounds(), surfaceView_.get()).contains(start)) {
    return false;
  }
  if (grabbed) {
    return false;
  }
  // Signs traced for a min-edge pull: content scrolled past its pin (pinned < 0), or a
  // non-negative velocity, keeps the touch. Pinned 0 with velocity -200 falls through to the
  // checks below.
  const CGFloat pinned = pinnedDifference(*scrollView);
  if (pullsTowardMinEdge() ? (pinned < 0 || velocity >= 0) : (pinned > 0 || velocity <= 0)) {
    return true;
  }
  if (scrollView->isDecelerating()) {
    return true;
  }
  // A table view in editing mode keeps the touch.
  const auto* table = dynamic_cast<const platform::UITableView*>(scrollView.get());
  return table != nullptr && table->isEditing();
}

// Fewer than two anchored states leave nothing to choose, so the current state stands.
std::shared_ptr<SheetPanelState> Core::targetState(CGFloat current, CGFloat velocity) const {
  PanelLogging::debug("targetState -- currentY = " + doubleDescription(current) +
                      ", velocity = " + doubleDescription(velocity));
  const LayoutAdapter& adapter = *layoutAdapter_;
  const SheetPanelStates states = sortedStates(adapter.layout()->anchors().states(), adapter.layout()->position());
  if (states.size() < 2) {
    return state_;
  }
  const auto at = [&](const std::shared_ptr<SheetPanelState>& state) { return adapter.position(state); };
  const double rate = behaviorAdapter_->momentumProjectionRate();
  const CGFloat distance = std::abs(at(adapter.leastExpandedState()) - at(adapter.mostExpandedState()));
  // The distance cancels, leaving current + rate·velocity / (1000·(1 − rate)). With rate 0.99 and
  // velocity 1000, the projection lands 99 points past current.
  CGFloat projected = current + distance * (rate * (velocity / distance / 1000) / (1 - rate));
  // With no velocity, the side of the current state's position decides the direction. A surface at
  // 320 with the state at 300 counts as forward.
  const bool forward = velocity == 0 ? current - at(state_) > 0 : velocity > 0;

  // Neighbour states around a coordinate in the drag's direction. A missing end is filled with the
  // first or last sorted state.
  const auto segment = [&](CGFloat coordinate) {
    auto neighbours = adapter.neighbourStates(coordinate, forward);
    if (!neighbours.lower) {
      neighbours.lower = states.front();
    }
    if (!neighbours.upper) {
      neighbours.upper = states.back();
    }
    return neighbours;
  };
  auto [lower, upper] = segment(projected);
  auto from = forward ? lower : upper;
  auto to = forward ? upper : lower;
  // When momentum may not carry toward the projected target, the segment is taken around the
  // current location instead. The projection is then clamped to reach at most one state past that
  // segment.
  if (!behaviorAdapter_->shouldProjectMomentum(to)) {
    PanelLogging::debug("targetState -- negate projection: distance = " + doubleDescription(current - at(state_)));
    auto [low, high] = segment(current);
    // A surface sitting exactly on a state widens the segment to the next or previous state in the
    // drag's direction.
    if (low == high) {
      if (forward) {
        high = nextState(states, low);
      } else {
        low = previousState(states, low);
      }
    }
    if (forward) {
      projected = std::max(std::min(projected, at(nextState(states, high))), at(low));
      from = low;
      to = high;
    } else {
      projected = std::max(std::min(projected, at(high)), at(previousState(states, low)));
      from = high;
      to = low;
    }
  }
  const double progress = behaviorAdapter_->redirectionalProgress(from, to);
  // The fraction of the way from `from` to `to`. With `from` at 0, `to` at 400 and a projection of
  // 150, the ratio is 0.375. That settles at `from` when the progress is 0.5, and at `to` when it
  // is 0.3.
  const double ratio = std::abs((projected - at(from)) / (at(from) - at(to)));
  return ratio > progress ? to : from;
}

// A delegate answer wins whenever it gives one. Otherwise the velocity must reach the threshold
// toward the hidden edge: negative for top and left panels, positive for bottom and right. For a
// bottom panel with threshold 5, a dy of 6 removes it.
bool Core::shouldRemove(platform::CGVector velocity) const {
  if (const auto owner = this->owner()) {
    if (const auto delegate = owner->delegate()) {
      if (const auto answer = delegate->sheetPanelShouldRemove(*owner, layoutAdapter_->surfaceLocation(), velocity)) {
        return *answer;
      }
    }
  }
  const double threshold = behaviorAdapter_->removalInteractionVelocityThreshold();
  switch (layoutAdapter_->layout()->position()) {
    case SheetPanelPosition::top:
      return velocity.dy <= -threshold;
    case SheetPanelPosition::left:
      return velocity.dx <= -threshold;
    case SheetPanelPosition::bottom:
      return velocity.dy >= threshold;
    case SheetPanelPosition::right:
      return velocity.dx >= threshold;
  }
  unexpectedEnumerationValue("SheetPanelPosition", static_cast<long>(layoutAdapter_->layout()->position()));
}

}  // namespace morvik
