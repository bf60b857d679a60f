// UIViewController's appearance calls; the rest of UIViewController is in platform/uikit/UIViewController.cpp.
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace platform {

// The four hooks do nothing here; subclasses override them.
void UIViewController::viewWillAppear(bool) {}

void UIViewController::viewDidAppear(bool) {}

void UIViewController::viewWillDisappear(bool) {}

void UIViewController::viewDidDisappear(bool) {}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  const auto self = sharedFrom(this);
  if (isAppearing) {
    // Repeating a direction is ignored: a begin(true) while appearing or appeared returns at once,
    // so viewWillAppear runs once per appearance.
    if (appearanceState_ == AppearanceState::appearing || appearanceState_ == AppearanceState::appeared) {
      return;
    }
    // A view about to appear exists: loadView and viewDidLoad come first.
    loadViewIfNeeded();
    appearanceState_ = AppearanceState::appearing;
    appearanceAnimated_ = animated;
    viewWillAppear(animated);
  } else {
    if (appearanceState_ == AppearanceState::disappearing || appearanceState_ == AppearanceState::disappeared) {
      return;
    }
    appearanceState_ = AppearanceState::disappearing;
    appearanceAnimated_ = animated;
    viewWillDisappear(animated);
  }
  // Children follow their parent when their views show inside its view.
  const auto children = children_;
  // Loops over a copy, so a callback that changes the children does not disturb it.
  for (const auto& child : children) {
    const auto childView = child->viewIfLoaded();
    // Disappearance reaches every child, while appearance reaches only children whose loaded view
    // lies inside this view.
    if (!isAppearing || (childView && view_ && childView->isDescendant(*view_))) {
      child->beginAppearanceTransition(isAppearing, animated);
    }
  }
}

void UIViewController::endAppearanceTransition() {
  const auto self = sharedFrom(this);
  if (appearanceState_ == AppearanceState::appearing) {
    appearanceState_ = AppearanceState::appeared;
    viewDidAppear(appearanceAnimated_);
  } else if (appearanceState_ == AppearanceState::disappearing) {
    appearanceState_ = AppearanceState::disappeared;
    viewDidDisappear(appearanceAnimated_);
  } else {
    // Ends only a transition in progress; any other state returns at once, without touching the
    // children.
    return;
  }
  const auto children = children_;
  for (const auto& child : children) {
    // Children that never began are in no transitional state, so their end does nothing.
    child->endAppearanceTransition();
  }
}

bool UIViewController::isAppearanceDrivenByTransition() const {
  // True when this controller or any ancestor counts transitionsDrivingAppearance_ above zero.
  for (const UIViewController* each = this; each != nullptr; each = each->parent_.lock().get()) {
    if (each->transitionsDrivingAppearance_ > 0) {
      return true;
    }
  }
  return false;
}

bool UIViewController::appearsWithRootView(const UIWindow& newWindow, const UIView* newSuperview) const {
  // It appears with its view when it is the window's root, is put directly into a window, or is
  // presented. Otherwise it appears only when its parent is appearing or has appeared.
  if (newWindow.rootViewController().get() == this || dynamic_cast<const UIWindow*>(newSuperview) != nullptr ||
      !presenting_.expired()) {
    return true;
  }
  const auto parent = parent_.lock();
  return parent && (parent->appearanceState_ == AppearanceState::appearing ||
                    parent->appearanceState_ == AppearanceState::appeared);
}

void UIViewController::rootViewWillMoveToWindow(const std::shared_ptr<UIWindow>& newWindow,
                                                const UIView* newSuperview) {
  // A transition drives appearance itself, so window moves are ignored.
  if (isAppearanceDrivenByTransition()) {
    return;
  }
  if (newWindow && appearanceState_ == AppearanceState::disappeared && appearsWithRootView(*newWindow, newSuperview)) {
    // The flag records that this move began the transition, so rootViewDidMoveToWindow ends only
    // what it began.
    rootViewMoveBeganAppearance_ = true;
    beginAppearanceTransition(true, false);
  } else if (!newWindow && appearanceState_ == AppearanceState::appeared) {
    rootViewMoveBeganAppearance_ = true;
    beginAppearanceTransition(false, false);
  }
}

void UIViewController::rootViewDidMoveToWindow() {
  if (rootViewMoveBeganAppearance_) {
    rootViewMoveBeganAppearance_ = false;
    endAppearanceTransition();
  }
}

}  // namespace platform
