/*
 * Gives a controller its root view, and places the controller's traits and safe-area insets
 * between that view and its superview. `view()` loads the view lazily, and `setView` links it back
 * weakly. Traits come from the root view's superview with the controller's style override on top.
 * `deliverTraitChange` compares them with the set last delivered, so each change is reported once.
 */
#include "platform/uikit/UIViewController.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controllers/UINavigationItem.h"

namespace platform {

const std::shared_ptr<UIView>& UIViewController::view() {
  if (!view_) {
    loadView();
    if (!view_) {
      // When a subclass's loadView sets no view, the base screen-sized view is made instead.
      // viewDidLoad runs only on this first load.
      UIViewController::loadView();
    }
    viewDidLoad();
  }
  return view_;
}

std::shared_ptr<UIResponder> UIViewController::next() const {
  // Touches the controller leaves go to the root view's superview: nil before loading or with no
  // superview.
  return view_ ? std::shared_ptr<UIResponder>(view_->superview()) : nullptr;
}

void UIViewController::loadView() { setView(make<UIView>(UIScreen::main()->bounds())); }

void UIViewController::setView(std::shared_ptr<UIView> view) {
  if (view_) {
    view_->viewController_.reset();
    // The old view no longer inherits through this controller, so its traits must be re-resolved.
    view_->invalidateTraits();
  }
  view_ = std::move(view);
  if (view_) {
    view_->viewController_ = sharedFrom(this);
    view_->invalidateTraits();
  }
}

UITraitCollection UIViewController::traitCollection() const {
  UITraitCollection traits;
  if (view_) {
    if (const auto parent = view_->superview()) {
      traits = parent->traitCollection();
    }
  }
  if (overrideUserInterfaceStyle_ != UIUserInterfaceStyle::unspecified) {
    traits.userInterfaceStyle = overrideUserInterfaceStyle_;
  }
  return traits;
}

void UIViewController::setOverrideUserInterfaceStyle(UIUserInterfaceStyle style) {
  overrideUserInterfaceStyle_ = style;
  if (view_) {
    view_->invalidateTraits();
  }
}

void UIViewController::traitCollectionDidChange(const std::optional<UITraitCollection>&) {}

void UIViewController::deliverTraitChange() {
  const auto self = sharedFrom(this);
  const UITraitCollection traits = traitCollection();
  if (traits != deliveredTraits_) {
    // Example: a dark override over inherited light differs from a delivered light, so previous is
    // light and the callback runs with dark current.
    const UITraitCollection previous = std::exchange(deliveredTraits_, traits);
    traits.performAsCurrent([&] { traitCollectionDidChange(previous); });
  }
}

void UIViewController::viewWillTransitionToSize(
    CGSize size, const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator) {
  // Iterates a copy, so children added or removed during forwarding cannot break the loop.
  const auto children = children_;
  for (const auto& child : children) {
    child->viewWillTransitionToSize(size, coordinator);
  }
}

void UIViewController::willTransitionToTraitCollection(
    const UITraitCollection& traits, const std::shared_ptr<UIViewControllerTransitionCoordinator>& coordinator) {
  const auto children = children_;
  for (const auto& child : children) {
    child->willTransitionToTraitCollection(traits, coordinator);
  }
}

void UIViewController::setAdditionalSafeAreaInsets(const UIEdgeInsets& insets) {
  additionalSafeAreaInsets_ = insets;
  if (view_) {
    view_->refreshSafeAreaInsetsInSubtree();
  }
}

const std::shared_ptr<UINavigationItem>& UIViewController::navigationItem() {
  if (!navigationItem_) {
    navigationItem_ = make<UINavigationItem>();
  }
  return navigationItem_;
}

}  // namespace platform
