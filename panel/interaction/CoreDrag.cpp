// Drags: the one action both pans land in, and the phases of a drag of the
// surface from its start to where it settles.
#include <cmath>
#include <limits>

#include "panel/interaction/Core.h"
#include "panel/logging/PanelLogging.h"
#include "platform/swift/Double.h"

namespace morvik {

using platform::CGFloat;
using platform::CGPoint;
using platform::doubleDescription;
using platform::UIGestureRecognizerState;
using platform::UIPanGestureRecognizer;
using platform::UIScrollView;

namespace {

// Indexes the names by the state's raw value, so the table follows the enumeration's declared
// order.
std::string describe(UIGestureRecognizerState state) {
  const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
  return names[static_cast<int>(state)];
}

std::string describe(bool value) { return value ? "true" : "false"; }

}  // namespace

// Both pans arrive here. The tracked scroll view is looked up afresh on each call, since it is
// held weakly. Any other recognizer is ignored.
void Core::handleWithPanGesture(platform::UIGestureRecognizer& recognizer) {
  const auto scrollView = this->scrollView();
  if (scrollView && scrollView->panGestureRecognizer().get() == &recognizer) {
    handleScrollGesture(*scrollView->panGestureRecognizer(), *scrollView);
    return;
  }
  if (&recognizer != panGestureRecognizer_.get()) {
    return;
  }
  handlePanelGesture(*panGestureRecognizer_);
}

// Runs on each frame of the content's pan and only decides locking and the content offset; the
// surface itself moves in the panel's own handler.
void Core::handleScrollGesture(UIPanGestureRecognizer& recognizer, UIScrollView& scrollView) {
  const CGFloat velocity = axis(recognizer.velocity(recognizer.view().get()));
  const CGPoint location = recognizer.location(surfaceView_.get());
  const bool inside = layoutAdapter_->offsetFromMostExpandedAnchor() < 0;
  const CGFloat pinned = pinnedDifference(scrollView);
  const bool mostExpanded = isMostExpanded(state_);
  const bool fromMinEdge = pullsTowardMinEdge();
  const bool grabbed = isGrabberArea(location);
  const bool grabbedAtStart = isGrabberArea(panGestureRecognizer_->initialLocation());
  PanelLogging::debug("scroll gesture(" + state_->description() + ":" + describe(recognizer.state()) +
                      ") -- inside expanded anchor = " + describe(inside) +
                      ", interactionInProgress = " + describe(interactionInProgress_) +
                      ", scroll offset = " + doubleDescription(axis(scrollView.contentOffset())) + ", location = " +
                      doubleDescription(axis(location)) + ", velocity = " + doubleDescription(velocity));

  // A negative offset from the most expanded anchor takes this branch. There the content offset is
  // kept settled, and the scroll view stays locked while a panel drag is running.
  if (inside) {
    if (!mostExpanded) {
      settleScrollOffset(scrollView);
    } else if (!interactionInProgress_) {
      if (grabbed) {
        settleScrollOffset(scrollView);
      }
    } else {
      PanelLogging::debug("settle offset -- " + doubleDescription(axis(initialScrollOffset_)));
      settleScrollOffset(scrollView);
    }
    if (interactionInProgress_) {
      lockScrollView(false);
      return;
    }
    if (!mostExpanded || transitionAnimator_) {
      return;
    }
    // Fully expanded, idle and with no transition running: content past its pin and moving away
    // from it gets scrolling back.
    if (fromMinEdge ? (pinned < 0 && velocity > 0) : (pinned > 0 && velocity < 0)) {
      unlockScrollView();
    }
    return;
  }

  if (interactionInProgress_) {
    // During a panel drag, content at or past its pin with the finger moving that way hands
    // scrolling back to the content.
    if (fromMinEdge ? (pinned <= 0 && velocity >= 0) : (pinned >= 0 && velocity <= 0)) {
      unlockScrollView();
      return;
    }
    if (mostExpanded && grabbed && grabbedAtStart) {
      settleScrollOffset(scrollView);
    }
    return;
  }

  if (!mostExpanded) {
    return;
  }
  const CGFloat pull = pullDifference(scrollView);
  // With the default threshold of -30, a pull of -10 is not pulled away, while pulls of -40 and 5
  // are. Moving toward the pin while not pulled away locks strictly. Moving back once pulled away
  // unlocks.
  const bool pulledAway = pull > 0 || pull <= scrollBounceThreshold_;
  if (fromMinEdge) {
    if (velocity < 0 && !pulledAway) {
      lockScrollView(true);
    }
    if (velocity > 0 && pulledAway) {
      unlockScrollView();
    }
  } else {
    if (velocity > 0 && !pulledAway) {
      lockScrollView(true);
    }
    if (velocity < 0 && pulledAway) {
      unlockScrollView();
    }
  }
  // A drag that began in the grabber and stays there keeps the content still.
  if (grabbed && grabbedAtStart) {
    settleScrollOffset(scrollView);
  }
}

void Core::handlePanelGesture(UIPanGestureRecognizer& recognizer) {
  const auto view = recognizer.view();
  const auto superview = view ? view->superview() : nullptr;
  const CGPoint translation = recognizer.translation(superview.get());
  const CGPoint velocity = recognizer.velocity(view.get());
  const CGPoint location = recognizer.location(view.get());
  PanelLogging::debug("panel gesture(" + state_->description() + ":" + describe(recognizer.state()) +
                      ") -- translation =  " + doubleDescription(axis(translation)) + ", location = " +
                      doubleDescription(axis(location)) + ", velocity = " + doubleDescription(axis(velocity)));

  // Only a drag not yet begun asks the delegate, and it asks again on every frame until one
  // begins. Only an explicit false drops the frame; no answer lets the drag go on.
  if (!interactionInProgress_ && !isAttracting_) {
    if (const auto owner = this->owner()) {
      if (const auto delegate = owner->delegate()) {
        if (delegate->sheetPanelShouldBeginDragging(*owner) == false) {
          return;
        }
      }
    }
  }
  // Any running spring or transition stops, so the finger takes over from wherever the surface is.
  stopAnimations();

  const UIGestureRecognizerState state = recognizer.state();
  // The began frame only records the scroll offset; the surface first moves on a changed frame.
  if (state == UIGestureRecognizerState::began) {
    panningBegan(location);
    return;
  }
  if (shouldScrollViewHandleTouch(scrollView(), location, axis(velocity))) {
    return;
  }
  switch (state) {
    case UIGestureRecognizerState::changed:
      if (!interactionInProgress_) {
        startInteraction(translation, location);
      }
      panningChange(translation);
      break;
    case UIGestureRecognizerState::ended:
    case UIGestureRecognizerState::cancelled:
    case UIGestureRecognizerState::failed:
      // A release with no panel-driven frame still begins an interaction and moves the edge, so
      // panningEnd always works from a begun interaction.
      if (!interactionInProgress_) {
        startInteraction(translation, location);
        // Never exactly 0, so a drag that never changed still moves the edge.
        layoutAdapter_->dragEdge(axis(translation) - std::numeric_limits<double>::denorm_min(), true,
                                 *behaviorAdapter_);
      }
      panningEnd(translation, velocity);
      break;
    default:
      break;
  }
}

void Core::panningBegan(CGPoint location) {
  PanelLogging::debug("panningBegan -- location = " + doubleDescription(axis(location)));
  const auto scrollView = this->scrollView();
  if (!scrollView) {
    return;
  }
  // When fully expanded, only grabber touches record the offset here. Content touches get theirs
  // in startInteraction.
  if (isMostExpanded(state_) && !isGrabberArea(location)) {
    return;
  }
  initialScrollOffset_ = scrollView->contentOffset();
}

void Core::panningChange(CGPoint translation) {
  PanelLogging::debug("panningChange -- translation = " + doubleDescription(axis(translation)));
  const CGFloat before = axis(layoutAdapter_->surfaceLocation());
  // Measured from the translation noted when the interaction began, so the edge is set absolutely
  // on each frame, not by adding deltas.
  const CGFloat diff = axis(CGPoint{translation.x - initialTranslation_.x, translation.y - initialTranslation_.y});

  bool scrollingContent = false;
  const auto scrollView = this->scrollView();
  if (!isGrabberArea(panGestureRecognizer_->initialLocation()) && scrollView &&
      scrollView->panGestureRecognizer()->state() == UIGestureRecognizerState::changed) {
    const CGFloat next = before + diff;
    // With a min-edge pull, before 10 and next 15 counts as moving. The flag is then set when the
    // content overflows its bounds or always bounces along the axis.
    const bool moving = pullsTowardMinEdge() ? (before > 0 && before < next) : (before > 0 && next < before);
    if (moving) {
      const bool vertical = movesVertically(layoutAdapter_->layout()->position());
      scrollingContent = axis(scrollView->contentSize()) > axis(scrollView->bounds().size) ||
                         (vertical ? scrollView->alwaysBounceVertical() : scrollView->alwaysBounceHorizontal());
    }
  }
  layoutAdapter_->dragEdge(diff, scrollingContent, *behaviorAdapter_);

  const CGFloat current = axis(layoutAdapter_->surfaceLocation());
  backdropView_->setAlpha(backdropAlpha(current, axis(translation)));
  // The delegate hears of a move only when the surface actually changed place.
  if (current != before) {
    if (const auto owner = this->owner()) {
      if (const auto delegate = owner->delegate()) {
        delegate->sheetPanelDidMove(*owner);
      }
    }
  }
}

void Core::startInteraction(CGPoint translation, CGPoint location) {
  PanelLogging::debug("startInteraction  -- translation = " + doubleDescription(axis(translation)) +
                      ", location = " + doubleDescription(axis(location)));
  // Guards against a second start; later calls in a drag return here.
  if (interactionInProgress_) {
    return;
  }
  initialSurfaceLocation_ = layoutAdapter_->surfaceLocation();
  CGPoint offset{0, 0};
  const auto scrollView = this->scrollView();
  // Applies only fully expanded with a scroll view. A drag that began inside the scroll view, off
  // the grabber, takes its start offset and any compensating offset from the pin.
  if (isMostExpanded(state_) && scrollView) {
    const platform::CGRect frame = scrollView->convertTo(scrollView->bounds(), nullptr);
    const CGPoint start = surfaceView_->convertTo(panGestureRecognizer_->initialLocation(), nullptr);
    if (!isGrabberArea(location) && frame.contains(start)) {
      const CGPoint pin = contentOffsetForPinning(*scrollView);
      const CGPoint inScrollView = surfaceView_->convertTo(location, scrollView.get());
      const platform::CGRect bounds = scrollView->bounds();
      const CGPoint q{inScrollView.x - bounds.origin.x, inScrollView.y - bounds.origin.y};
      PanelLogging::debug("startInteraction -- location in scroll view = " + PanelLogging::describe(q));
      // For a min-edge pull: a pin of 0, bounds of 500 and a touch at 100 give a reach of 400, so
      // the pin is used. A pin of -450 gives -50, so the current offset is kept.
      const CGFloat reach = pullsTowardMinEdge() ? axis(pin) + (axis(bounds.size) - axis(q)) : axis(pin) + axis(q);
      if (reach < 0) {
        initialScrollOffset_ = scrollView->contentOffset();
      } else {
        initialScrollOffset_ = pin;
        const CGPoint offsetPastPin{scrollView->contentOffset().x - pin.x, scrollView->contentOffset().y - pin.y};
        const CGFloat past = axis(offsetPastPin);
        // Content scrolled past the pin on that side makes the surface begin offset by the
        // overshoot, negated. An offset 20 past the pin gives (0, -20).
        if (pullsTowardMinEdge() ? past > 0 : past < 0) {
          offset = {-offsetPastPin.x, -offsetPastPin.y};
        }
      }
    } else {
      initialScrollOffset_ = scrollView->contentOffset();
    }
    PanelLogging::debug("initial scroll offset -- " + PanelLogging::describe(initialScrollOffset_));
  }
  // Saving the translation here leaves out whatever built up while the content held the touch.
  initialTranslation_ = translation;
  if (const auto owner = this->owner()) {
    if (const auto delegate = owner->delegate()) {
      delegate->sheetPanelWillBeginDragging(*owner);
    }
  }
  layoutAdapter_->beginInteraction(state_, offset);
  interactionInProgress_ = true;
  lockScrollView(false);
}

void Core::endInteraction(const std::shared_ptr<SheetPanelState>& target) {
  PanelLogging::debug("endInteraction to " + target->description());
  if (const auto scrollView = this->scrollView()) {
    PanelLogging::debug("endInteraction -- scroll offset = " + PanelLogging::describe(scrollView->contentOffset()));
  }
  interactionInProgress_ = false;
  // The scroll view stays locked unless the drag settles at the most expanded state.
  if (!isMostExpanded(target)) {
    lockScrollView(false);
  }
  // Makes an interaction constraint from the current state when none exists.
  if (!layoutAdapter_->interactionConstraint()) {
    layoutAdapter_->beginInteraction(state_, {0, 0});
  }
}

void Core::panningEnd(CGPoint translation, CGPoint velocity) {
  PanelLogging::debug("panningEnd -- translation = " + doubleDescription(axis(translation)) +
                      ", velocity = " + doubleDescription(axis(velocity)));
  // A hidden panel ignores the release.
  if (state_ == SheetPanelState::Hidden()) {
    PanelLogging::debug("Already hidden");
    return;
  }
  const CGFloat current = axis(layoutAdapter_->surfaceLocation());
  auto target = targetState(current, axis(velocity));
  // Ended before the removal check and the delegate calls, so interactionInProgress_ already reads
  // false in them.
  endInteraction(target);

  const auto owner = this->owner();
  if (isRemovalInteractionEnabled_) {
    const CGFloat distance = current - layoutAdapter_->position(SheetPanelState::Hidden());
    // Velocity is scaled by the distance to the hidden position. At 600 with hidden at 800 and a
    // velocity of 1000, the speed is 1000 / 200 = 5. A distance of 0 gives 0.
    const CGFloat speed = distance == 0 ? 0 : axis(velocity) / std::abs(distance);
    removalVector_ = movesVertically(layoutAdapter_->layout()->position()) ? platform::CGVector{0, speed}
                                                                           : platform::CGVector{speed, 0};
    if (shouldRemove(removalVector_)) {
      // Removal returns without the will-end or did-end delegate calls.
      if (owner) {
        owner->remove();
      }
      return;
    }
  }
  const auto delegate = owner ? owner->delegate() : nullptr;
  if (delegate) {
    delegate->sheetPanelWillEndDragging(*owner, velocity, target);
  }
  // When the surface is not yet at the target, a spring carries the release velocity toward it.
  // The completion holds the core weakly, so it calls finishAnimation only while the core still
  // exists.
  if (layoutAdapter_->position(target) != axis(layoutAdapter_->surfaceLocation())) {
    if (delegate) {
      delegate->sheetPanelDidEndDragging(*owner, true);
    }
    const std::weak_ptr<Core> weakSelf = platform::sharedFrom(this);
    startAnimation(
        target,
        [weakSelf] {
          if (const auto self = weakSelf.lock()) {
            self->finishAnimation(true);
          }
        },
        velocity);
    return;
  }
  // Already at the target: the state and layout are set at once and the delegate hears false, with
  // no animation.
  setState(target);
  updateLayout(target);
  // As every other way of coming to rest: unlocked only fully expanded.
  settleScrollLock();
  if (delegate) {
    delegate->sheetPanelDidEndDragging(*owner, false);
  }
}

void Core::handleBackdropWithTapGesture(platform::UIGestureRecognizer& /*recognizer*/) {
  // A backdrop tap removes the panel with a zero removal vector, whatever
  // isRemovalInteractionEnabled_ says.
  removalVector_ = {0, 0};
  if (const auto owner = this->owner()) {
    owner->remove();
  }
}

}  // namespace morvik
