/*
 * Builds windows, keeps each one registered in its scene's window list and key-window slot, and
 * puts its root view controller's view into the window. didInit makes the window the window of its
 * own subtree, hides it, seeds safe-area insets for a screen-sized frame and registers it with the
 * update cycle. Changing scenes detaches from the old one before joining the new one. Setting
 * insets pushes them through the subtree at once.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindowScene.h"

namespace platform {

std::shared_ptr<UIWindow> UIWindow::withWindowScene(const std::shared_ptr<UIWindowScene>& scene) {
  auto window = make<UIWindow>();
  window->setWindowScene(scene);
  return window;
}

void UIWindow::didInit() {
  UIView::didInit();
  const auto self = sharedFrom(this);
  setWindowInSubtree(self);
  setHidden(true);
  const auto& screen = UIScreen::main();
  // Only a frame exactly equal to the screen's bounds takes the device profile's insets; any other
  // frame keeps the insets it already had.
  if (frame() == screen->bounds()) {
    windowSafeAreaInsets_ = screen->deviceProfile().safeAreaInsets;
  }
  refreshSafeAreaInsets();
  UIUpdateCycle::registerWindow(self);
}

UITraitCollection UIWindow::inheritedTraitCollection() const {
  return traitCollectionOverride_.value_or(UIScreen::main()->traitCollection());
}

void UIWindow::setWindowScene(const std::shared_ptr<UIWindowScene>& scene) {
  const auto old = windowScene();
  // Setting the same scene again, including null twice, returns early, so a window is never
  // appended twice to one scene's list.
  if (old == scene) {
    return;
  }
  const auto self = sharedFrom(this);
  if (old) {
    old->detach(*this);
  }
  windowScene_ = scene;
  if (scene) {
    scene->attach(self);
  }
}

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
  if (controller == rootViewController_) {
    return;
  }
  // The old view is detached only when it is loaded and is still a direct subview of this window;
  // if it has been moved elsewhere it is left where it is.
  if (rootViewController_ && rootViewController_->isViewLoaded() &&
      rootViewController_->view()->superview().get() == this) {
    rootViewController_->view()->removeFromSuperview();
  }
  rootViewController_ = std::move(controller);
  if (rootViewController_) {
    const auto& view = rootViewController_->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight());
    // Index 0 places the root view beneath any other subviews of the window.
    insertSubview(view, 0);
  }
}

void UIWindow::makeKeyAndVisible() {
  setHidden(false);
  if (const auto scene = windowScene()) {
    scene->makeKey(sharedFrom(this));
  }
}

bool UIWindow::isKeyWindow() const {
  const auto scene = windowScene();
  // A window without a scene is never key.
  return scene && scene->keyWindow().get() == this;
}

void UIWindow::setSafeAreaInsets(const UIEdgeInsets& insets) {
  windowSafeAreaInsets_ = insets;
  refreshSafeAreaInsetsInSubtree();
}

}  // namespace platform
