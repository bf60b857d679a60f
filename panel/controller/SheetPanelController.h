#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "panel/interaction/SheetPanelOwner.h"
#include "panel/layout/SheetPanelContentInsetAdjustmentBehavior.h"
#include "panel/layout/SheetPanelContentMode.h"
#include "platform/objc/KeyValueObserving.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

class Core;
class ModalTransition;
class SheetPanelBehavior;
class SheetPanelLayout;
class SheetPanelPanGestureRecognizer;

// The bottom-sheet panel: a view controller that shows a content view
// controller in a draggable sheet attached to one edge of its view. It owns
// the interaction core (surface, backdrop, layout and behavior adapters,
// pan recognizer), forwards show, hide, move and removal to it, keeps the
// layout in step with size, trait and safe-area changes, and removes itself
// the way it was shown: put into a window by hand, added to a parent, or
// presented modally (its transitioning delegate drives the presentation
// with the panel's own motion).
//
// A creator typically: makes it with make<SheetPanelController>(), styles
// `surfaceView()`, enables the backdrop's tap and removal interaction, sets
// the content controller (and tracks its scroll view), sets the layout and
// the delegate, puts `view()` into the key window filling it, calls
// `show(true)`, and later `remove()`, clearing its reference in
// `sheetPanelDidRemove`.
//
// Making the first panel controller installs the process-wide dismissal
// hook (SheetPanelDismissal.h). The controller holds the core strongly and
// its delegate weakly; completions hold the controller weakly and do
// nothing more once it is gone. Main thread only.
class SheetPanelController : public platform::UIViewController, public SheetPanelOwner {
public:
  using UIViewController::show;

  // The delegate's layout (when it gives one) is used from the start.
  explicit SheetPanelController(const std::shared_ptr<SheetPanelControllerDelegate>& initialDelegate = nullptr)
      : delegate_(initialDelegate) {}

  std::string className() const override { return "SheetPanelController"; }

  // --- Owner callbacks. Held weakly. A delegate that gives a layout for
  // the current traits installs it (without laying out again).
  std::shared_ptr<SheetPanelControllerDelegate> delegate() const override { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<SheetPanelControllerDelegate>& newDelegate);

  // --- The panel's parts and where it is.
  std::shared_ptr<platform::UIView> view() override { return UIViewController::view(); }
  platform::UIEdgeInsets safeAreaInsets() override;
  std::shared_ptr<SurfaceView> surfaceView() const override;
  std::shared_ptr<BackdropView> backdropView() const override;
  std::shared_ptr<SheetPanelState> state() const override;
  const std::shared_ptr<SheetPanelPanGestureRecognizer>& panGestureRecognizer() const;
  std::shared_ptr<platform::UIScrollView> trackingScrollView() const;
  bool isAttracting() const;
  // The safe-area inset on the panel's own edge, 0 on the others.
  platform::UIEdgeInsets adjustedContentInsets() const;
  platform::CGPoint surfaceLocation() const;
  void setSurfaceLocation(platform::CGPoint location);
  platform::CGPoint surfaceLocationFor(const std::shared_ptr<SheetPanelState>& panelState) const;
  // The interaction core, which the panel's own modal transitions drive;
  // the layers above see only its name and move the panel through the
  // calls below.
  const std::shared_ptr<Core>& core() const { return core_; }

  // --- Settings.
  // Takes effect at the next layout. A layout or behavior that is the
  // parent view controller is kept, with a warning: the panel and its
  // parent then hold each other.
  const std::shared_ptr<SheetPanelLayout>& layout() const;
  void setLayout(std::shared_ptr<SheetPanelLayout> newLayout);
  const std::shared_ptr<SheetPanelBehavior>& behavior() const;
  void setBehavior(std::shared_ptr<SheetPanelBehavior> newBehavior);
  SheetPanelContentMode contentMode() const override { return contentMode_; }
  // Lays the panel out again unless it is hidden.
  void setContentMode(SheetPanelContentMode mode);
  SheetPanelContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior() const {
    return contentInsetAdjustmentBehavior_;
  }
  void setContentInsetAdjustmentBehavior(SheetPanelContentInsetAdjustmentBehavior behavior) {
    contentInsetAdjustmentBehavior_ = behavior;
  }
  bool isRemovalInteractionEnabled() const;
  void setRemovalInteractionEnabled(bool enabled);
  const std::shared_ptr<platform::UIViewController>& contentViewController() const { return contentViewController_; }
  // Becomes a child whose view fills the surface (the old one leaves); nil removes it.
  void setContentViewController(const std::shared_ptr<platform::UIViewController>& controller);

  // --- Showing and moving. Each completion runs once the move is over.
  // Lays out, follows the view's safe area from now on, and moves to the
  // layout's initial state.
  void show(bool animated, Completion completion = nullptr);
  void hide(bool animated, Completion completion = nullptr);
  void moveToState(const std::shared_ptr<SheetPanelState>& to, bool animated, Completion completion = nullptr);

  // Puts the view into the parent's view at `index` (on top when negative)
  // pinned to its edges, becomes its child and shows; the completion runs
  // once shown. A panel that already has a parent logs "Warning: already
  // added to a parent(…)" and does nothing else: the completion is not called.
  void addPanelToParent(const std::shared_ptr<platform::UIViewController>& parent, std::ptrdiff_t index, bool animated,
                        Completion completion = nullptr);
  // Hides, then leaves the parent, telling the delegate around it; without
  // a parent only the completion runs, at once.
  void removePanelFromParent(bool animated, Completion completion = nullptr);
  // Removes the panel the way it was shown: dismissed when presented, out
  // of its parent when it has one, else hidden and taken out of its
  // superview; the delegate hears will-remove before and did-remove after.
  void remove() override;

  // Follows one scroll view inside the content (a new one replaces the old).
  // Nil is refused with a warning, and the tracked one stays.
  void trackScrollView(const std::shared_ptr<platform::UIScrollView>& scrollView);
  void untrackScrollView(const std::shared_ptr<platform::UIScrollView>& scrollView);
  // Asks the delegate for the layout of the current traits again, and lays out.
  void invalidateLayout();

  // With removal interaction enabled: dismissed when presented or a child,
  // else removed; answers whether it escaped.
  bool accessibilityPerformEscape() override;

  // --- Animators of moves out of and into hidden: the delegate's, else a
  // spring (makeDefaultTransitionAnimator). Not yet started.
  std::shared_ptr<platform::UIViewPropertyAnimator> defaultPresentingAnimator(
      const std::shared_ptr<SheetPanelState>& to) override;
  std::shared_ptr<platform::UIViewPropertyAnimator> defaultDismissingAnimator(platform::CGVector velocity) override;

  // --- View controller.
  void loadView() override;
  void viewDidLayoutSubviews() override;
  void viewWillTransitionToSize(
      platform::CGSize size,
      const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) override;
  void willTransitionToTraitCollection(
      const platform::UITraitCollection& traits,
      const std::shared_ptr<platform::UIViewControllerTransitionCoordinator>& coordinator) override;
  void viewWillDisappear(bool animated) override;
  std::shared_ptr<platform::UIViewController> childViewControllerForStatusBarStyle() const override {
    return contentViewController_;
  }
  std::shared_ptr<platform::UIViewController> childViewControllerForStatusBarHidden() const override {
    return contentViewController_;
  }
  std::shared_ptr<platform::UIViewController> childViewControllerForHomeIndicatorAutoHidden() const override {
    return contentViewController_;
  }
  std::shared_ptr<platform::UIViewController> childViewControllerForScreenEdgesDeferringSystemGestures()
      const override {
    return contentViewController_;
  }

protected:
  void didInit() override;

private:
  // The layout the delegate gives for `traits`, nil when it gives none.
  std::shared_ptr<SheetPanelLayout> delegateLayout(const platform::UITraitCollection& traits);
  void activateLayoutForced();
  void updateSafeAreaInsets(const platform::UIEdgeInsets& insets);
  // The retain-cycle warning when `object` is the parent view controller.
  void warnIfParentIs(const void* object, const std::string& role, const std::string& protocol) const;
  void tellWillRemove();
  void tellDidRemove();

  std::weak_ptr<SheetPanelControllerDelegate> delegate_;
  SheetPanelContentInsetAdjustmentBehavior contentInsetAdjustmentBehavior_ =
      SheetPanelContentInsetAdjustmentBehavior::always;
  SheetPanelContentMode contentMode_ = SheetPanelContentMode::staticMode;
  std::shared_ptr<platform::UIViewController> contentViewController_;
  std::shared_ptr<Core> core_;
  platform::UIEdgeInsets preSafeAreaInsets_;
  std::shared_ptr<platform::NSKeyValueObservation> safeAreaInsetsObservation_;
  // The transitioning delegate, held here because the platform holds it weakly.
  std::shared_ptr<ModalTransition> modalTransition_;
};

}  // namespace morvik
