/*
 * Runs the panel's motion. It owns the surface, the backdrop and the pan recognizer, plus adapters
 * that turn the layout and behavior into constraints and values. move is the entry point. It locks
 * the tracked scroll view, cancels any touch and stops running animations, then picks the path.
 * The path is an immediate jump, a numeric spring on the attraction constraint between visible
 * states, or a property animator from the owner for moves out of and into hidden. state_, the two
 * animators and isAttracting_ are shared across these paths, and each path ends by setting the
 * scroll lock and telling the delegate of the move.
 */
#include "panel/interaction/Core.h"

#include <algorithm>
#include <cmath>

#include "panel/layout/SheetPanelIntrinsicLayoutAnchor.h"
#include "panel/logging/PanelLogging.h"
#include "platform/swift/Double.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"

namespace morvik {

using platform::CGFloat;
using platform::CGPoint;
using platform::doubleDescription;

// The owner is held weakly, since every later use goes through owner(); the adapters are given a
// reference to it. The backdrop starts with alpha 0, which matches the value stateAlpha gives for
// hidden.
Core::Core(const std::shared_ptr<SheetPanelOwner>& owner, std::shared_ptr<SheetPanelLayout> layout,
           std::shared_ptr<SheetPanelBehavior> behavior)
    : owner_(owner),
      surfaceView_(platform::make<SurfaceView>()),
      backdropView_(platform::make<BackdropView>()),
      panGestureRecognizer_(platform::make<SheetPanelPanGestureRecognizer>()) {
  surfaceView_->setPosition(layout->position());
  surfaceView_->setBackgroundColor(platform::UIColor::white());
  backdropView_->setBackgroundColor(platform::UIColor::black());
  backdropView_->setAlpha(0);
  layoutAdapter_ = std::make_unique<LayoutAdapter>(*owner, std::move(layout));
  behaviorAdapter_ = std::make_unique<BehaviorAdapter>(*owner, std::move(behavior));
  panGestureDelegateRouter_ = platform::make<SheetPanelPanGestureRecognizer::DelegateRouter>(*panGestureRecognizer_);
}

// Wiring that needs a shared pointer to this core is done here rather than in the constructor.
// Both the pan and the backdrop tap send their actions here.
void Core::didInit() {
  NSObject::didInit();
  const auto self = platform::sharedFrom(this);
  panGestureRecognizer_->setSheetPanel(self);
  surfaceView_->addGestureRecognizer(panGestureRecognizer_);
  panGestureRecognizer_->addTarget(self, &Core::handleWithPanGesture);
  panGestureRecognizer_->setDelegate(panGestureDelegateRouter_);
  backdropView_->dismissalTapGestureRecognizer()->addTarget(self, &Core::handleBackdropWithTapGesture);
}

Core::~Core() {
  // A running attraction is stopped when the core goes away.
  if (moveAnimator_ && moveAnimator_->isRunning()) {
    moveAnimator_->stopAnimation(false);
  }
}

std::shared_ptr<SheetPanelControllerDelegate> Core::delegate() const {
  const auto owner = this->owner();
  return owner ? owner->delegate() : nullptr;
}

// Vertical layouts read y and height, the others x and width; every position comparison below uses
// this one coordinate.
CGFloat Core::axis(CGPoint point) const {
  return movesVertically(layoutAdapter_->layout()->position()) ? point.y : point.x;
}

CGFloat Core::axis(platform::CGSize size) const {
  return movesVertically(layoutAdapter_->layout()->position()) ? size.height : size.width;
}

CGFloat Core::displayScale() const {
  const CGFloat scale = surfaceView_->traitCollection().displayScale;
  // A scale of 0 from the traits falls back to the main screen's scale.
  return scale == 0 ? platform::UIScreen::main()->scale() : scale;
}

bool Core::isMostExpanded(const std::shared_ptr<SheetPanelState>& state) const {
  return state == layoutAdapter_->mostExpandedState();
}

bool Core::pullsTowardMinEdge() const { return attachesToMinEdge(layoutAdapter_->layout()->position()); }

void Core::setState(std::shared_ptr<SheetPanelState> state) {
  // std::exchange hands back the old state for the log before the delegate is told.
  const auto old = std::exchange(state_, std::move(state));
  PanelLogging::debug("state changed: " + old->description() + " -> " + state_->description());
  if (const auto owner = this->owner()) {
    if (const auto delegate = owner->delegate()) {
      delegate->sheetPanelDidChangeState(*owner);
    }
  }
}

void Core::tellMoved() {
  const auto owner = this->owner();
  // The delegate is told of movement only while the owner's view is in a window.
  if (!owner || !owner->view() || !owner->view()->window()) {
    return;
  }
  if (const auto delegate = owner->delegate()) {
    delegate->sheetPanelDidMove(*owner);
  }
}

void Core::settleScrollLock() {
  // Scrolling is unlocked only at the most expanded state and exactly at its anchor; an offset of
  // even 1 keeps it locked.
  if (isMostExpanded(state_) && layoutAdapter_->offsetFromMostExpandedAnchor() == 0) {
    unlockScrollView();
  } else {
    lockScrollView(false);
  }
}

void Core::move(const std::shared_ptr<SheetPanelState>& from, const std::shared_ptr<SheetPanelState>& to, bool animated,
                std::function<void()> completion) {
  const auto owner = this->owner();
  // With no owner the move is skipped, but the completion still runs at once.
  if (!owner) {
    if (completion) {
      completion();
    }
    return;
  }
  // Scrolling inside the content is locked right away unless the panel is currently most expanded.
  if (!isMostExpanded(state_)) {
    lockScrollView(false);
  }
  // Cancels a touch in progress: the drag hears of it before the move goes on.
  if (panGestureRecognizer_->isEnabled()) {
    panGestureRecognizer_->setEnabled(false);
    panGestureRecognizer_->setEnabled(true);
  }
  // A spring or property animation still running would fight the new move, so it is stopped first.
  stopAnimations();

  if (!animated) {
    // For a jump the state, constraints and backdrop change together. The scroll lock then follows
    // the new state only, without checking the anchor offset.
    setState(to);
    updateLayout(to);
    if (isMostExpanded(state_)) {
      unlockScrollView();
    } else {
      lockScrollView(false);
    }
    tellMoved();
    if (completion) {
      completion();
    }
    return;
  }

  const std::weak_ptr<Core> weakSelf = platform::sharedFrom(this);
  const auto& hidden = SheetPanelState::Hidden();
  // Between two visible states the spring on the attraction constraint is used, starting at zero
  // velocity. finishAnimation(false) only clears the attraction and leaves the lock to
  // settleScrollLock.
  if (from != hidden && to != hidden) {
    startAnimation(to,
                   [weakSelf, completion = std::move(completion)] {
                     if (const auto self = weakSelf.lock()) {
                       self->finishAnimation(false);
                       self->settleScrollLock();
                     }
                     if (completion) {
                       completion();
                     }
                   },
                   {0, 0});
    return;
  }

  std::shared_ptr<platform::UIViewPropertyAnimator> animator;
  if (from == hidden) {
    animator = owner->defaultPresentingAnimator(to);
  } else {
    // Velocity is passed as magnitudes, so the animator never sees which way the release went.
    // Example: a removal vector of (0, -800) becomes (0, 800).
    animator = owner->defaultDismissingAnimator({std::abs(removalVector_.dx), std::abs(removalVector_.dy)});
    // The release that asked for this removal is spent.
    removalVector_ = {};
  }
  // The layout runs twice only when appearing from hidden onto an intrinsic anchor with a stack
  // view in the surface.
  const bool laysOutTwice = from == hidden && surfaceView_->hasStackView() &&
                            dynamic_cast<const SheetPanelIntrinsicLayoutAnchor*>(
                                layoutAdapter_->layout()->anchors().anchor(to).get()) != nullptr;
  // The state changes inside the animations block, so the delegate hears of the new state as the
  // animation is set up.
  animator->addAnimations([weakSelf, to, laysOutTwice] {
    const auto self = weakSelf.lock();
    if (!self) {
      return;
    }
    self->setState(to);
    self->updateLayout(to);
    if (laysOutTwice) {
      PanelLogging::info("Lay out the surface again to modify an intrinsic size error according to UIStackView");
      self->updateLayout(to);
    }
  });
  const std::weak_ptr<platform::UIViewPropertyAnimator> weakAnimator = animator;
  // The completion captures the animator weakly, so the animator does not hold itself through its
  // own completion.
  animator->addCompletion(
      [weakSelf, weakAnimator, completion = std::move(completion)](platform::UIViewAnimatingPosition) {
        if (const auto self = weakSelf.lock()) {
          // A newer move may have put its own animator in place meanwhile.
          if (self->transitionAnimator_ && self->transitionAnimator_ == weakAnimator.lock()) {
            self->transitionAnimator_ = nullptr;
          }
          self->settleScrollLock();
          self->tellMoved();
        }
        if (completion) {
          completion();
        }
      });
  transitionAnimator_ = animator;
  // A suspended core keeps the animator as transitionAnimator_ without starting it.
  if (!isSuspended_) {
    animator->startAnimation();
  }
}

// prepareLayout runs before the scroll offset is read, and the offset is restored after the static
// constraint is rebuilt. The content therefore keeps its scroll position through the relayout, but
// only with the always behavior.
void Core::activateLayout(bool forceLayout, SheetPanelContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior) {
  layoutAdapter_->prepareLayout();
  std::optional<CGPoint> offset;
  const auto scrollView = this->scrollView();
  if (contentInsetAdjustmentBehavior == SheetPanelContentInsetAdjustmentBehavior::always && scrollView) {
    offset = scrollView->contentOffset();
  }
  layoutAdapter_->rebuildStaticConstraint();
  layoutAdapter_->activateLayout(state_, forceLayout);
  // The backdrop alpha is snapped to the current state only on a forced layout.
  if (forceLayout) {
    backdropView_->setAlpha(stateAlpha(state_));
  }
  if (offset) {
    scrollView->setContentOffset(*offset);
  }
}

void Core::updateLayout(const std::shared_ptr<SheetPanelState>& to) {
  // This always forces the constraints, then snaps the backdrop to the target state's alpha.
  layoutAdapter_->activateLayout(to, true);
  backdropView_->setAlpha(stateAlpha(to));
}

// Resolution order: hidden is always 0; then the layout's own value for the state; then 0.3 for
// full and 0 for every other state.
CGFloat Core::stateAlpha(const std::shared_ptr<SheetPanelState>& state) const {
  if (state == SheetPanelState::Hidden()) {
    return 0;
  }
  if (const auto alpha = layoutAdapter_->layout()->backdropAlpha(state)) {
    return *alpha;
  }
  return state == SheetPanelState::Full() ? 0.3 : 0.0;
}

// Interpolates the backdrop alpha between the two states around position `at`. It uses a, the
// state being left in the direction of travel, and b, the state being approached. A missing
// neighbour falls back to the most or least expanded state. progress works out to (at - pa) / (pb
// - pa), clamped to 0…1. Example: pa 100, pb 300, at 250 gives 1 - 50/200 = 0.75. With alphas 0
// and 0.3 the result is 0.225.
CGFloat Core::backdropAlpha(CGFloat at, CGFloat direction) const {
  const bool forward = direction >= 0;
  const auto neighbours = layoutAdapter_->neighbourStates(at, forward);
  const auto lower = neighbours.lower ? neighbours.lower : layoutAdapter_->mostExpandedState();
  const auto upper = neighbours.upper ? neighbours.upper : layoutAdapter_->leastExpandedState();
  const auto& a = forward ? lower : upper;
  const auto& b = forward ? upper : lower;
  const CGFloat pa = axis(layoutAdapter_->surfaceLocationFor(a));
  const CGFloat pb = axis(layoutAdapter_->surfaceLocationFor(b));
  // Two states at the same position would divide by zero, so the first state's alpha is used
  // instead.
  if (pa == pb) {
    return stateAlpha(a);
  }
  const CGFloat progress = std::clamp(1 - (pb - at) / (pb - pa), 0.0, 1.0);
  return stateAlpha(a) + progress * (stateAlpha(b) - stateAlpha(a));
}

void Core::startAnimation(const std::shared_ptr<SheetPanelState>& to, std::function<void()> completion,
                          CGPoint velocity) {
  // Only the velocity's axis component drives the spring.
  PanelLogging::debug("startAnimation to " + to->description() + " -- velocity = " + doubleDescription(axis(velocity)));
  const auto owner = this->owner();
  // With no owner this returns before anything changes, and the completion is not run.
  if (!owner) {
    return;
  }
  isAttracting_ = true;
  if (const auto delegate = owner->delegate()) {
    delegate->sheetPanelWillBeginAttracting(*owner, to);
  }
  // beginAttraction returns the target constant, and the spring starts from the attraction
  // constraint's current constant. Example: start 500 and target 200 make each step's direction
  // negative, so the backdrop is interpolated backward.
  const CGFloat target = layoutAdapter_->beginAttraction(to);
  const auto constraint = layoutAdapter_->attractionConstraint();
  const CGFloat start = constraint->constant();
  const std::weak_ptr<Core> weakSelf = platform::sharedFrom(this);
  moveAnimator_ = platform::make<NumericSpringAnimator>(
      NumericSpringAnimator::Data{start, axis(velocity)}, target, displayScale(),
      behaviorAdapter_->springDecelerationRate(), behaviorAdapter_->springResponseTime(),
      [weakSelf, constraint, start](const NumericSpringAnimator::Data& data) {
        const auto self = weakSelf.lock();
        if (!self || !self->owner()) {
          return;
        }
        // Each step moves the constraint, then recomputes the backdrop from the surface's new
        // position and the sign of its travel from the start. It keeps the tracked scroll view's
        // offset settled and tells the delegate of the move.
        constraint->setConstant(data.value);
        self->backdropView_->setAlpha(
            self->backdropAlpha(self->axis(self->layoutAdapter_->surfaceLocation()), data.value - start));
        if (const auto scrollView = self->scrollView()) {
          self->settleScrollOffset(*scrollView);
          PanelLogging::debug("move -- pinning scroll offset = " + PanelLogging::describe(scrollView->contentOffset()));
        }
        self->tellMoved();
      },
      [weakSelf, to, completion = std::move(completion)] {
        const auto self = weakSelf.lock();
        if (!self || !self->owner()) {
          return;
        }
        // At the end the constraints for the target state are forced into place, so the surface
        // rests exactly on its anchor whatever the last step left.
        self->updateLayout(to);
        self->tellMoved();
        if (completion) {
          completion();
        }
      });
  moveAnimator_->startAnimation();
  // The state changes as the attraction starts, not when it ends.
  setState(to);
}

// Clears the attraction and tells the delegate it ended. Only when `at` is true does it also
// unlock scrolling: either when most expanded and exactly at the anchor, or when the content is
// short. It never locks anything.
void Core::finishAnimation(bool at) {
  isAttracting_ = false;
  moveAnimator_ = nullptr;
  const auto owner = this->owner();
  if (owner) {
    if (const auto delegate = owner->delegate()) {
      delegate->sheetPanelDidEndAttracting(*owner);
    }
  }
  if (const auto scrollView = this->scrollView()) {
    PanelLogging::debug("finishAnimation -- scroll offset = " + PanelLogging::describe(scrollView->contentOffset()));
  }
  PanelLogging::debug("finishAnimation -- state = " + state_->description() + " surface location = " +
                      PanelLogging::describe(layoutAdapter_->surfaceLocation()) + " edge most position = " +
                      PanelLogging::describe(layoutAdapter_->surfaceLocationFor(layoutAdapter_->mostExpandedState())));
  if (!at) {
    return;
  }
  if (isMostExpanded(state_) && layoutAdapter_->offsetFromMostExpandedAnchor() == 0) {
    unlockScrollView();
  } else if (isContentShort()) {
    unlockScrollView();
  }
}

void Core::stopAnimations() {
  // A spring stopped partway still counts as ended, so the delegate hears of it without the
  // attraction's completion running.
  if (moveAnimator_ && moveAnimator_->isRunning()) {
    PanelLogging::debug("the attraction animator interrupted!!!");
    moveAnimator_->stopAnimation(true);
    finishAnimation(false);
  }
  // A property animation is interrupted only while the anchor offset is 0 or below.
  if (transitionAnimator_ && layoutAdapter_->offsetFromMostExpandedAnchor() <= 0) {
    const auto animator = transitionAnimator_;
    PanelLogging::debug(std::string("a panel animation(interruptible: ") +
                        (animator->isInterruptible() ? "true" : "false") + ") interrupted!!!");
    // A surface caught on its way to a visible state stays where it was
    // caught: held there, since its target's constraints, active since the
    // move began, would put it back on the next layout pass. One on its way
    // to hidden still goes there, hidden resting nowhere else.
    const bool holds =
        animator->state() == platform::UIViewAnimatingState::active && state_ != SheetPanelState::Hidden();
    // For an interruptible animator, a surface stopped at offset 0 is put exactly on the most
    // expanded location. An animator that has stopped is then finished at its current position,
    // which runs its completions. A non-interruptible animator is ended outright instead.
    if (animator->isInterruptible()) {
      animator->stopAnimation(false);
      if (holds && layoutAdapter_->offsetFromMostExpandedAnchor() == 0) {
        layoutAdapter_->setSurfaceLocation(layoutAdapter_->surfaceLocationFor(layoutAdapter_->mostExpandedState()));
      }
      // One not started yet (suspended), or already run out with its
      // completions still to come, was not stopped: nothing to finish.
      if (animator->state() == platform::UIViewAnimatingState::stopped) {
        animator->finishAnimation(platform::UIViewAnimatingPosition::current);
      }
    } else {
      animator->stopAnimation(true);
    }
    if (holds) {
      layoutAdapter_->holdSurface();
    }
  }
}

}  // namespace morvik
