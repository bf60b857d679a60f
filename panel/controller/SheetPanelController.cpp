/*
 * Implements the panel view controller by handing its work to one interaction core. The core is
 * built in didInit, and almost every accessor and move goes through it, so those calls need
 * didInit to have run first. Layout sources are tried in order: the delegate's layout for the
 * current traits or size, else the bottom layout chosen at creation. Size, trait and safe-area
 * changes each lead back to a forced layout activation or to a rebuild of the static constraint.
 * Animators for moves out of and into hidden come from the delegate first, else the default
 * spring.
 */
#include "panel/controller/SheetPanelController.h"

#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "panel/controller/SheetPanelDismissal.h"
#include "panel/interaction/Core.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/ViewExtensions.h"
#include "panel/logging/PanelLogging.h"
#include "panel/modal/ModalTransition.h"
#include "panel/motion/DefaultTransitionAnimator.h"
#include "panel/views/PassthroughView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"

namespace morvik {

using platform::UIEdgeInsets;

namespace {

// Passed to the default behavior at creation; it equals that behavior's own default argument.
constexpr double removalInteractionVelocityThreshold = 5.5;

// Used only to build the debug log line for safe-area updates.
std::string describe(const UIEdgeInsets& insets) {
  return "UIEdgeInsets(top: " + std::to_string(insets.top) + ", left: " + std::to_string(insets.left) +
         ", bottom: " + std::to_string(insets.bottom) + ", right: " + std::to_string(insets.right) + ")";
}

// Whether a layout made for `from` must be made again for `to`.
bool layoutFollows(const platform::UITraitCollection& from, const platform::UITraitCollection& to) {
  // Only the two size classes, the content size category and the layout direction are compared, so
  // any other trait change keeps the current layout.
  return from.horizontalSizeClass != to.horizontalSizeClass || from.verticalSizeClass != to.verticalSizeClass ||
         from.preferredContentSizeCategory != to.preferredContentSizeCategory ||
         from.layoutDirection != to.layoutDirection;
}

}  // namespace

// The steps run in this order: the dismissal hook is installed, which happens only once per
// process; the controller becomes a custom modal presentation whose transitioning delegate is kept
// in modalTransition_; then the core is built. The delegate passed to the constructor is already
// in delegate_, so its layout can be used from the start, with the bottom layout as the fallback.
void SheetPanelController::didInit() {
  UIViewController::didInit();
  installSheetPanelDismissalHook();
  setModalPresentationStyle(platform::UIModalPresentationStyle::custom);
  modalTransition_ = std::make_shared<ModalTransition>();
  setTransitioningDelegate(modalTransition_);
  auto initialLayout = delegateLayout(traitCollection());
  if (!initialLayout) {
    initialLayout = std::make_shared<SheetPanelBottomLayout>();
  }
  auto initialBehavior = std::make_shared<SheetPanelDefaultBehavior>(removalInteractionVelocityThreshold);
  // Everything below that dereferences core_ without a check relies on this having run.
  core_ = platform::make<Core>(platform::sharedFrom(this), std::move(initialLayout), std::move(initialBehavior));
}

// Null both when there is no live delegate and when the delegate returns no layout.
std::shared_ptr<SheetPanelLayout> SheetPanelController::delegateLayout(const platform::UITraitCollection& traits) {
  const auto owner = delegate();
  return owner ? owner->sheetPanelLayoutForTraitCollection(*this, traits) : nullptr;
}

void SheetPanelController::setDelegate(const std::shared_ptr<SheetPanelControllerDelegate>& newDelegate) {
  delegate_ = newDelegate;
  // A delegate that gives no layout leaves the current one in place. The layout is only installed
  // here and not activated; the next layout pass or an explicit activation applies it.
  if (auto given = delegateLayout(traitCollection())) {
    core_->layoutAdapter().setLayout(std::move(given));
  }
}

// Handed to the layout helper, which works out the insets from this controller.
UIEdgeInsets SheetPanelController::safeAreaInsets() { return sp_safeAreaInsets(*this); }

std::shared_ptr<SurfaceView> SheetPanelController::surfaceView() const {
  // This one and backdropView check core_ because they can be asked for before didInit has built
  // it; they return null then.
  return core_ ? core_->surfaceView() : nullptr;
}

std::shared_ptr<BackdropView> SheetPanelController::backdropView() const {
  return core_ ? core_->backdropView() : nullptr;
}

// Unlike the two views above, these forwarders assume core_ exists.
std::shared_ptr<SheetPanelState> SheetPanelController::state() const { return core_->state(); }

const std::shared_ptr<SheetPanelPanGestureRecognizer>& SheetPanelController::panGestureRecognizer() const {
  return core_->panGestureRecognizer();
}

std::shared_ptr<platform::UIScrollView> SheetPanelController::trackingScrollView() const { return core_->scrollView(); }

bool SheetPanelController::isAttracting() const { return core_->isAttracting(); }

UIEdgeInsets SheetPanelController::adjustedContentInsets() const {
  return core_->layoutAdapter().adjustedContentInsets();
}

platform::CGPoint SheetPanelController::surfaceLocation() const { return core_->layoutAdapter().surfaceLocation(); }

void SheetPanelController::setSurfaceLocation(platform::CGPoint location) {
  core_->layoutAdapter().setSurfaceLocation(location);
}

platform::CGPoint SheetPanelController::surfaceLocationFor(const std::shared_ptr<SheetPanelState>& panelState) const {
  return core_->layoutAdapter().surfaceLocationFor(panelState);
}

const std::shared_ptr<SheetPanelLayout>& SheetPanelController::layout() const {
  return core_->layoutAdapter().layout();
}

const std::shared_ptr<SheetPanelBehavior>& SheetPanelController::behavior() const {
  return core_->behaviorAdapter().behavior();
}

bool SheetPanelController::isRemovalInteractionEnabled() const { return core_->isRemovalInteractionEnabled(); }

void SheetPanelController::setRemovalInteractionEnabled(bool enabled) { core_->setRemovalInteractionEnabled(enabled); }

void SheetPanelController::setLayout(std::shared_ptr<SheetPanelLayout> newLayout) {
  // A cast to const void* gives the address of the most-derived object. That lets the later
  // comparison with the parent controller work even though the types differ. The address is taken
  // before the pointer is moved into the adapter.
  const void* identity = dynamic_cast<const void*>(newLayout.get());
  core_->layoutAdapter().setLayout(std::move(newLayout));
  warnIfParentIs(identity, "layout", "SheetPanelLayout");
}

void SheetPanelController::setBehavior(std::shared_ptr<SheetPanelBehavior> newBehavior) {
  const void* identity = dynamic_cast<const void*>(newBehavior.get());
  core_->behaviorAdapter().setBehavior(std::move(newBehavior));
  warnIfParentIs(identity, "behavior", "SheetPanelBehavior");
}

void SheetPanelController::warnIfParentIs(const void* object, const std::string& role,
                                          const std::string& protocol) const {
  const auto parentController = parent();
  // This returns silently when there is no parent, and also when the parent is a different object
  // from the one given. The layout or behavior is kept in both cases and in the warning case.
  if (!parentController || object != dynamic_cast<const void*>(parentController.get())) {
    return;
  }
  PanelLogging::error("Warning: A memory leak occurs due to a retain cycle, as " + description() +
                      " owns the parent view controller(" + parentController->description() + ") as its " + role +
                      " object. Don't allow the parent to adopt " + protocol + ".");
}

void SheetPanelController::setContentMode(SheetPanelContentMode mode) {
  contentMode_ = mode;
  // A hidden panel only stores the mode; the new mode applies when the next show activates the
  // layout.
  if (state() != SheetPanelState::Hidden()) {
    // The activation is not forced, so the layout adapter decides whether anything has to change.
    core_->activateLayout(false, contentInsetAdjustmentBehavior_);
  }
}

void SheetPanelController::setContentViewController(const std::shared_ptr<platform::UIViewController>& controller) {
  // The old child leaves in the containment order willMove(nil), view removed, removeFromParent.
  // Passing the current controller again removes it and then adds it back.
  if (const auto old = contentViewController_) {
    old->willMoveToParent(nullptr);
    old->view()->removeFromSuperview();
    old->removeFromParent();
  }
  if (controller) {
    // The new child is added before its view goes into the surface, and didMoveToParent comes
    // last, so the child hears of the move only once its view is in place.
    addChild(controller);
    core_->surfaceView()->setContentView(controller->view(), contentMode_);
    controller->didMoveToParent(platform::sharedFrom(this));
  }
  contentViewController_ = controller;
}

// --- View controller.

void SheetPanelController::loadView() {
  // The root is sized to the main screen until it is pinned or resized. The backdrop is added
  // first so it lies beneath the surface.
  const auto root = platform::make<PassthroughView>(platform::UIScreen::main()->bounds());
  root->setBackgroundColor(platform::UIColor::clear());
  core_->backdropView()->setFrame(root->bounds());
  core_->surfaceView()->setFrame(root->bounds());
  root->addSubview(core_->backdropView());
  root->addSubview(core_->surfaceView());
  setView(root);
}

void SheetPanelController::viewDidLayoutSubviews() {
  UIViewController::viewDidLayoutSubviews();
  // Before the first show the surface still has its own frame, which a
  // static length would contradict on every pass.
  const bool laidOut = !core_->layoutAdapter().fixedConstraints().empty();
  // A static length is rebuilt on every layout pass, but only after a show has set up the fixed
  // constraints.
  if (contentMode_ == SheetPanelContentMode::staticMode && laidOut) {
    core_->layoutAdapter().rebuildStaticConstraint();
  }
}

void SheetPanelController::viewWillTransitionToSize(
    platform::CGSize size, const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) {
  UIViewController::viewWillTransitionToSize(size, coordinator);
  const auto& root = UIViewController::view();
  // Nothing happens when the size is the same; this also keeps the delegate from being asked again
  // needlessly.
  if (root->bounds().size == size) {
    return;
  }
  if (const auto owner = delegate()) {
    // The delegate's layout for the new size replaces the current one and is forced into place at
    // once. When the delegate gives none, the current layout stays.
    if (auto given = owner->sheetPanelLayoutForSize(*this, size)) {
      setLayout(std::move(given));
      activateLayoutForced();
    }
  }
  // A root placed by frames, such as one put into a window by hand, gets its new size here.
  // addPanelToParent switches this off and pins the root with constraints instead.
  if (root->translatesAutoresizingMaskIntoConstraints()) {
    root->setFrame({root->frame().origin, size});
    root->layoutIfNeeded();
  }
}

void SheetPanelController::willTransitionToTraitCollection(
    const platform::UITraitCollection& traits,
    const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) {
  UIViewController::willTransitionToTraitCollection(traits, coordinator);
  // The current traits are compared with the incoming ones; a change outside the compared traits
  // returns before the delegate is asked.
  if (!layoutFollows(traitCollection(), traits)) {
    return;
  }
  if (auto given = delegateLayout(traits)) {
    setLayout(std::move(given));
    activateLayoutForced();
  }
}

void SheetPanelController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  // Dropping the observation stops safe-area tracking; the next show starts a fresh one.
  safeAreaInsetsObservation_ = nullptr;
}

// --- Showing and moving.

void SheetPanelController::activateLayoutForced() { core_->activateLayout(true, contentInsetAdjustmentBehavior_); }

// The layout is forced into place first, so the core moves from laid-out constraints. The
// observation then follows the root's safe area, and the move to the layout's initial state runs
// last.
void SheetPanelController::show(bool animated, Completion completion) {
  activateLayoutForced();
  const std::weak_ptr<SheetPanelController> weakSelf = platform::sharedFrom(this);
  // The initial option makes the callback run at once. In that first call there is no old value,
  // so the change check below lets it through.
  safeAreaInsetsObservation_ = UIViewController::view()->observeSafeAreaInsets(
      platform::NSKeyValueObservingOptions::initial | platform::NSKeyValueObservingOptions::oldValue |
          platform::NSKeyValueObservingOptions::newValue,
      [weakSelf](const platform::NSKeyValueObservedChange<UIEdgeInsets>& change) {
        const auto self = weakSelf.lock();
        if (!self) {
          return;
        }
        const auto& root = self->UIViewController::view();
        // The callback returns when the old value equals the root's current insets.
        if (change.oldValue && *change.oldValue == root->safeAreaInsets()) {
          return;
        }
        // Insets are not applied while the root has no area, for example before it has been laid
        // out.
        if (root->bounds().size.height > 0 && root->bounds().size.width > 0) {
          self->updateSafeAreaInsets(root->safeAreaInsets());
        }
      });
  // The completion goes to the core, which runs it when the move ends, or at once if the move is
  // not animated.
  core_->move(state(), layout()->initialState(), animated, std::move(completion));
}

void SheetPanelController::updateSafeAreaInsets(const UIEdgeInsets& insets) {
  // preSafeAreaInsets_ removes duplicates, so repeated observations of the same insets do not
  // rebuild anything.
  if (insets == preSafeAreaInsets_) {
    return;
  }
  PanelLogging::debug("Update safeAreaInsets = " + describe(insets));
  preSafeAreaInsets_ = insets;
  // With the always behavior, the tracked scroll view's offset is saved across the rebuild,
  // because rebuilding the static constraint could shift it. Its content inset is then set to the
  // panel-edge inset. With any other behavior the scroll view is left alone.
  const auto scrollView = contentInsetAdjustmentBehavior_ == SheetPanelContentInsetAdjustmentBehavior::always
                              ? trackingScrollView()
                              : nullptr;
  const auto offset = scrollView ? scrollView->contentOffset() : platform::CGPoint{};
  core_->layoutAdapter().rebuildStaticConstraint();
  if (scrollView) {
    scrollView->setContentOffset(offset);
    scrollView->setContentInset(adjustedContentInsets());
  }
}

void SheetPanelController::hide(bool animated, Completion completion) {
  // Moves from the current state to hidden, using the dismissing animator when animated.
  core_->move(state(), SheetPanelState::Hidden(), animated, std::move(completion));
}

void SheetPanelController::moveToState(const std::shared_ptr<SheetPanelState>& to, bool animated,
                                       Completion completion) {
  core_->move(state(), to, animated, std::move(completion));
}

// Null is refused before anything changes, so the tracked view stays in place.
void SheetPanelController::trackScrollView(const std::shared_ptr<platform::UIScrollView>& scrollView) {
  if (!scrollView) {
    PanelLogging::error("Warning: trackScrollView needs a scroll view; to stop tracking one, use untrackScrollView");
    return;
  }
  // The old view is cleared first, so the core always goes through null between one tracked view
  // and the next.
  if (core_->scrollView()) {
    core_->setScrollView(nullptr);
  }
  core_->setScrollView(scrollView);
  // With the always behavior the panel sets the content inset itself, so the scroll view's own
  // adjustment is turned off.
  if (contentInsetAdjustmentBehavior_ == SheetPanelContentInsetAdjustmentBehavior::always) {
    scrollView->setContentInsetAdjustmentBehavior(platform::UIScrollViewContentInsetAdjustmentBehavior::never);
  }
}

void SheetPanelController::untrackScrollView(const std::shared_ptr<platform::UIScrollView>& scrollView) {
  // Only the currently tracked view is dropped; passing any other view, or null while one is
  // tracked, does nothing.
  if (core_->scrollView() == scrollView) {
    core_->setScrollView(nullptr);
  }
}

void SheetPanelController::invalidateLayout() {
  // The layout is forced into place even when the delegate gives no new layout, so this also
  // re-applies the current one.
  if (auto given = delegateLayout(traitCollection())) {
    setLayout(std::move(given));
  }
  activateLayoutForced();
}

// --- Animators.

std::shared_ptr<platform::UIViewPropertyAnimator> SheetPanelController::defaultPresentingAnimator(
    const std::shared_ptr<SheetPanelState>& to) {
  // A delegate's non-null animator wins. Otherwise the default spring is used, starting from zero
  // velocity.
  if (const auto owner = delegate()) {
    if (auto given = owner->sheetPanelAnimatorForPresenting(*this, to)) {
      return given;
    }
  }
  return makeDefaultTransitionAnimator({0, 0});
}

std::shared_ptr<platform::UIViewPropertyAnimator> SheetPanelController::defaultDismissingAnimator(
    platform::CGVector velocity) {
  if (const auto owner = delegate()) {
    // The velocity is passed through unchanged to the delegate, or to the default spring when the
    // delegate gives none.
    if (auto given = owner->sheetPanelAnimatorForDismissing(*this, velocity)) {
      return given;
    }
  }
  return makeDefaultTransitionAnimator(velocity);
}

}  // namespace morvik
