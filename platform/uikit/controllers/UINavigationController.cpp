/*
 * Keeps the stack as the controller's children and shows only the top one. Each stack change ends
 * in showTop, which swaps the top controller's view into the container beneath the bar and gives
 * the bar its navigation item. NavigationLayoutView is made in loadView with a weak link back, and
 * routes its layout to layoutStack. layoutStack puts the bar below the safe area's top and the top
 * view below the bar. Before the view loads, stack changes only update the children, and loadView
 * shows the top later.
 */
#include "platform/uikit/controllers/UINavigationController.h"

#include <algorithm>
#include <string>

#include "platform/foundation/NSException.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/controllers/UINavigationBar.h"

namespace platform {

// The navigation controller's view: lays out the bar and the top view.
class NavigationLayoutView : public UIView {
public:
  // The controller holds this view as its view, so the link back is weak.
  NavigationLayoutView(const CGRect& frame, std::weak_ptr<UINavigationController> controller)
      : UIView(frame), controller_(std::move(controller)) {}

  std::string className() const override { return "UILayoutContainerView"; }
  void layoutSubviews() override {
    if (const auto controller = controller_.lock()) {
      controller->layoutStack();
    }
  }
  // A new safe-area top moves the bar, so the layout reruns.
  void safeAreaInsetsDidChange() override { setNeedsLayout(); }

private:
  std::weak_ptr<UINavigationController> controller_;
};

void UINavigationController::didInit() {
  UIViewController::didInit();
  navigationBar_ = make<UINavigationBar>();
  // Clears rootViewController_, so the root is kept only as a child.
  if (auto root = std::exchange(rootViewController_, nullptr)) {
    setViewControllers({root}, false);
  }
}

void UINavigationController::loadView() {
  setView(make<NavigationLayoutView>(UIScreen::main()->bounds(),
                                     std::static_pointer_cast<UINavigationController>(sharedFrom(this))));
  // The bar is added first, so the top view inserted at index 0 lies beneath it.
  view()->addSubview(navigationBar_);
  showTop();
}

std::shared_ptr<UIViewController> UINavigationController::topViewController() const {
  return children().empty() ? nullptr : children().back();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
  const auto top = topViewController();
  // Asks this controller, not the top one, for a presented controller, and falls back to the top.
  if (const auto presented = presentedViewController()) {
    return presented;
  }
  return top;
}

void UINavigationController::setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& controllers,
                                                bool) {
  const auto self = sharedFrom(this);
  const auto old = children();
  // Controllers leaving the stack get willMoveToParent(nil), lose their view if it sits directly
  // in this view, and are removed.
  for (const auto& each : old) {
    if (std::ranges::find(controllers, each) == controllers.end()) {
      each->willMoveToParent(nullptr);
      if (const auto view = each->viewIfLoaded(); view && view->superview() == viewIfLoaded()) {
        view->removeFromSuperview();
      }
      each->removeFromParent();
    }
  }
  // Children that stay are removed without willMoveToParent and appended again, which sets the new
  // order: [A, B] set to [B, A] removes both, then adds B and A.
  for (const auto& each : controllers) {
    if (each->parent() == self) {
      each->removeFromParent();  // taken out to go back in the new order
    }
  }
  for (const auto& each : controllers) {
    addChild(each);
    // Every listed controller hears didMoveToParent, including those that stayed.
    each->didMoveToParent(self);
  }
  showTop();
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool) {
  if (!controller) {
    return;
  }
  // Any parent refuses the push, not only a navigation controller.
  if (controller->parent()) {
    NSException{std::string(NSInvalidArgumentException),
                "Pushing a view controller " + controller->description() +
                    " that is already in a navigation stack or has a parent is not supported."}
        .raise();
  }
  const auto self = sharedFrom(this);
  addChild(controller);
  // showTop runs before didMoveToParent, so a loaded container already holds the new view when the
  // child hears of the move.
  showTop();
  controller->didMoveToParent(self);
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool) {
  // The root is never popped: a stack of one returns nil.
  if (children().size() < 2) {
    return nullptr;
  }
  const auto self = sharedFrom(this);
  auto top = children().back();
  top->willMoveToParent(nullptr);
  if (const auto view = top->viewIfLoaded(); view && view->superview() == viewIfLoaded()) {
    view->removeFromSuperview();
  }
  top->removeFromParent();
  showTop();
  return top;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(bool animated) {
  std::vector<std::shared_ptr<UIViewController>> popped;
  // Pops one at a time until nil; inserting at the front keeps the result bottom first: [R, A, B]
  // returns [A, B]. Each pop runs showTop, so A's view is loaded and shown on the way.
  while (auto top = popViewController(animated)) {
    popped.insert(popped.begin(), std::move(top));
  }
  return popped;
}

void UINavigationController::show(const std::shared_ptr<UIViewController>& controller,
                                  const std::shared_ptr<NSObject>&) {
  // The sender is ignored, and the push is made as animated.
  pushViewController(controller, true);
}

void UINavigationController::showTop() {
  const auto view = viewIfLoaded();
  if (!view) {
    return;
  }
  const auto top = topViewController();
  const auto subviews = view->subviews();
  // Works on a copy, since removal changes the subview list. It removes only views that belong to
  // a controller, other than the bar and the top view; other subviews stay.
  for (const auto& each : subviews) {
    const bool isTop = top && each == top->viewIfLoaded();
    if (each != navigationBar_ && !isTop && each->viewController()) {
      each->removeFromSuperview();
    }
  }
  if (top) {
    const auto& topView = top->view();
    // A view already in place keeps its frame; a newly placed one gets the content frame and goes
    // beneath the bar.
    if (topView->superview() != view) {
      topView->setFrame(contentFrame());
      view->insertSubview(topView, 0);
    }
  }
  navigationBar_->setTopItem(top ? top->navigationItem() : nullptr);
  view->setNeedsLayout();
}

CGRect UINavigationController::contentFrame() const {
  const auto view = viewIfLoaded();
  if (!view) {
    return CGRect::zero();
  }
  const CGRect bounds = view->bounds();
  // Reads the bar's frame, so it depends on layoutStack having framed the bar. Example: a bar at y
  // 47 with height 44 gives maxY 91, so bounds of 375×812 leave a content frame of {0, 91, 375,
  // 721}, with height floored at 0.
  const CGFloat top = navigationBar_->frame().maxY();
  return {bounds.minX(), bounds.minY() + top, bounds.width(), std::max(bounds.height() - top, 0.0)};
}

void UINavigationController::layoutStack() {
  const auto view = viewIfLoaded();
  if (!view) {
    return;
  }
  const CGRect bounds = view->bounds();
  // The bar is framed first, because contentFrame below reads its frame.
  navigationBar_->setFrame(
      {bounds.minX(), bounds.minY() + view->safeAreaInsets().top, bounds.width(), UINavigationBar::height});
  if (const auto top = topViewController()) {
    // Only a top view that sits directly in this view is moved.
    if (const auto topView = top->viewIfLoaded(); topView && topView->superview() == view) {
      topView->setFrame(contentFrame());
    }
  }
}

}  // namespace platform
