#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIResponder.h"
#include "platform/uikit/UITraitCollection.h"
#include "platform/uikit/controllers/UIModalPresentationStyle.h"

namespace platform {

class Bundle;
class PresentationTransitionEngine;
class UINavigationController;
class UINavigationItem;
class UIPresentationController;
class UIView;
class UIViewControllerTransitionCoordinator;
class UIViewControllerTransitioningDelegate;
class UIWindow;

// The owner of a root view and of the screen it shows. Main thread only.
//
// View: loaded on first access (`loadView`, then `viewDidLoad`). Its traits
// sit between the view's superview (or window) and the view, with the
// controller's own style override; its additional safe-area insets add to
// the root view's.
//
// Appearance (`viewWillAppear` … `viewDidDisappear`) follows the window
// membership of the root view, for a window's root controller, a root view
// put straight into a window, a presented controller and a child of an
// appearing parent; a transition drives it explicitly while it runs, and a
// parent forwards its own to the children whose views lie inside its view.
// Each controller keeps one state (disappeared, appearing, appeared,
// disappearing): a call that would repeat a state is dropped.
//
// Containment: a parent holds its children strongly, a child its parent
// weakly. Presentation: a presenter holds what it presents strongly, which
// points back weakly; the presentation controller lives with the presented
// controller while it is presented (platform/uikit/controllers/).
// Ownership: the controller holds its view strongly; the view points back weakly.
class MORVIK_PLATFORM_EXPORT UIViewController : public UIResponder {
public:
  using Completion = std::function<void()>;
  // The process-wide dismissal hook: sees every `dismiss` and decides; it
  // may call `platformDismiss` on the controller to dismiss as the platform does.
  using DismissalHook = std::function<void(UIViewController& controller, bool animated, Completion completion)>;

  UIViewController() = default;
  // `init(nibName:bundle:)`: there are no nibs here; the name is kept and nothing is loaded.
  UIViewController(std::optional<std::string> nibName, std::shared_ptr<Bundle> nibBundle)
      : nibName_(std::move(nibName)), nibBundle_(std::move(nibBundle)) {}

  const std::optional<std::string>& nibName() const { return nibName_; }
  const std::shared_ptr<Bundle>& nibBundle() const { return nibBundle_; }

  // The superview of the root view: touches the controller leaves go there.
  std::shared_ptr<UIResponder> next() const override;

  // --- View
  const std::shared_ptr<UIView>& view();
  std::shared_ptr<UIView> viewIfLoaded() const { return view_; }
  bool isViewLoaded() const { return view_ != nullptr; }
  void loadViewIfNeeded() { view(); }
  // Replaces the root view (nil unloads it).
  void setView(std::shared_ptr<UIView> view);
  // Makes the root view; the base makes a plain screen-sized view.
  virtual void loadView();
  virtual void viewDidLoad() {}
  // Around the layoutSubviews of the root view, in every layout pass that lays it out.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}

  // --- Appearance (platform/uikit/controllers/UIViewController+Appearance.cpp)
  virtual void viewWillAppear(bool animated);
  virtual void viewDidAppear(bool animated);
  virtual void viewWillDisappear(bool animated);
  virtual void viewDidDisappear(bool animated);
  // A container's explicit appearance calls for a child it shows or hides;
  // transitions use them too. Each moves the state machine and forwards to
  // the children; a call that does not fit the state is dropped.
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();

  // --- Traits, size and safe area
  UITraitCollection traitCollection() const;
  UIUserInterfaceStyle overrideUserInterfaceStyle() const { return overrideUserInterfaceStyle_; }
  void setOverrideUserInterfaceStyle(UIUserInterfaceStyle style);
  virtual void traitCollectionDidChange(const std::optional<UITraitCollection>& previous);
  // Called before the window's size or traits change, with a coordinator
  // whose alongside blocks run with the change and whose completions run
  // after it (UIWindow+Transitions). The base forwards to the children.
  virtual void viewWillTransitionToSize(CGSize size,
                                        const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator);
  virtual void willTransitionToTraitCollection(
      const UITraitCollection& traits, const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator);

  const UIEdgeInsets& additionalSafeAreaInsets() const { return additionalSafeAreaInsets_; }
  void setAdditionalSafeAreaInsets(const UIEdgeInsets& insets);

  // --- Containment (platform/uikit/controllers/UIViewController+Containment.cpp).
  // `addChild` sends `willMove(toParent:)`, taking the child from another
  // parent first; `removeFromParent` sends `didMove(toParent: nil)`. The
  // other two calls are the caller's, as on the platform.
  std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
  const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
  void addChild(const std::shared_ptr<UIViewController>& child);
  void removeFromParent();
  virtual void willMoveToParent(const std::shared_ptr<UIViewController>& parent);
  virtual void didMoveToParent(const std::shared_ptr<UIViewController>& parent);
  // The child that decides these matters for the receiver; the base answers nil.
  virtual std::shared_ptr<UIViewController> childViewControllerForStatusBarStyle() const { return nullptr; }
  virtual std::shared_ptr<UIViewController> childViewControllerForStatusBarHidden() const { return nullptr; }
  virtual std::shared_ptr<UIViewController> childViewControllerForHomeIndicatorAutoHidden() const { return nullptr; }
  virtual std::shared_ptr<UIViewController> childViewControllerForScreenEdgesDeferringSystemGestures() const {
    return nullptr;
  }

  // --- Navigation
  // The nearest navigation controller among the receiver's ancestors.
  std::shared_ptr<UINavigationController> navigationController() const;
  // Made on first access.
  const std::shared_ptr<UINavigationItem>& navigationItem();
  // Pushes inside a navigation controller, else presents animated.
  virtual void show(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<NSObject>& sender);

  // --- Presentation (platform/uikit/controllers/UIViewController+Presentation.cpp)
  //
  // `present` shows `controller` over the receiver's screen; the presenter
  // is the topmost ancestor of the receiver. It is refused with a logged
  // warning, and the completion never runs, when the receiver's view is not
  // in a window, when the presenter is not reachable from the window's root
  // controller (a controller whose view was put into the window by hand),
  // when the presenter already presents, or while a transition runs in the
  // window. Presenting a controller that is already presented, or that has
  // a parent, or the receiver itself, or one that is active (its view in a
  // window, or presenting), raises NSInvalidArgumentException.
  //
  // `dismiss` goes through the dismissal hook when one is installed, else it
  // is `platformDismiss`: a controller (or an ancestor) that presents has
  // the presented chain dismissed; otherwise the presenter of the receiver
  // (or of its nearest presented ancestor) dismisses it; with nothing to
  // dismiss the completion still runs. Refused with a warning, and no
  // completion, while a transition runs in the window; without animation
  // once the window of the presentation is gone.
  //
  // Completions never run inside the call: they run on a later turn of the
  // main loop once the transition has ended, and not at all when it was
  // cancelled. A non-animated transition has changed the hierarchy when the
  // call returns; an animated one ends when its animator completes it.
  void present(const std::shared_ptr<UIViewController>& controller, bool animated, Completion completion);
  virtual void dismiss(bool animated, Completion completion);
  void platformDismiss(bool animated, Completion completion);
  // Installs the hook for the whole process; returns the one it replaces.
  static DismissalHook setDismissalHook(DismissalHook hook);

  // The controller presented by the receiver or by its nearest ancestor that presents.
  std::shared_ptr<UIViewController> presentedViewController() const;
  // The presenter of the receiver, or of its nearest presented ancestor.
  std::shared_ptr<UIViewController> presentingViewController() const;
  // While presented: the object that places it (nil otherwise).
  const std::shared_ptr<UIPresentationController>& presentationController() const { return presentationController_; }
  UIModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
  void setModalPresentationStyle(UIModalPresentationStyle style) { modalPresentationStyle_ = style; }
  // Held weakly, as on the platform: the owner keeps the delegate alive.
  std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const {
    return transitioningDelegate_.lock();
  }
  void setTransitioningDelegate(const std::shared_ptr<UIViewControllerTransitioningDelegate>& delegate) {
    transitioningDelegate_ = delegate;
  }
  // The coordinator of the presentation or dismissal running for the
  // receiver or an ancestor; nil when none runs.
  std::shared_ptr<UIViewControllerTransitionCoordinator> transitionCoordinator() const;

  // --- Accessibility: the escape gesture. The base does nothing and answers false.
  virtual bool accessibilityPerformEscape() { return false; }

private:
  friend class UIView;
  friend class PresentationTransitionEngine;

  enum class AppearanceState { disappeared, appearing, appeared, disappearing };

  // Tells the controller of a trait change since the last one it heard of.
  void deliverTraitChange();
  // The root view moves to `newWindow` (nil: out of its window), into
  // `newSuperview` when it is the view that moves.
  void rootViewWillMoveToWindow(const std::shared_ptr<UIWindow>& newWindow, const UIView* newSuperview);
  void rootViewDidMoveToWindow();
  // Whether the receiver's appearance follows its root view into `newWindow` now.
  bool appearsWithRootView(const UIWindow& newWindow, const UIView* newSuperview) const;
  // Whether a transition drives the appearance of the receiver or an ancestor.
  bool isAppearanceDrivenByTransition() const;

  std::optional<std::string> nibName_;
  std::shared_ptr<Bundle> nibBundle_;
  std::shared_ptr<UIView> view_;
  UIUserInterfaceStyle overrideUserInterfaceStyle_ = UIUserInterfaceStyle::unspecified;
  UITraitCollection deliveredTraits_;
  UIEdgeInsets additionalSafeAreaInsets_;

  AppearanceState appearanceState_ = AppearanceState::disappeared;
  bool appearanceAnimated_ = false;
  bool rootViewMoveBeganAppearance_ = false;
  int transitionsDrivingAppearance_ = 0;

  std::weak_ptr<UIViewController> parent_;
  std::vector<std::shared_ptr<UIViewController>> children_;
  std::shared_ptr<UINavigationItem> navigationItem_;

  std::shared_ptr<UIViewController> presented_;
  std::weak_ptr<UIViewController> presenting_;
  std::shared_ptr<UIPresentationController> presentationController_;
  UIModalPresentationStyle modalPresentationStyle_ = UIModalPresentationStyle::automatic;
  std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
  std::weak_ptr<UIViewControllerTransitionCoordinator> transitionCoordinator_;
};

}  // namespace platform
