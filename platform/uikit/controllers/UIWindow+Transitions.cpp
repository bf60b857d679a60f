// UIWindow's size and trait transitions; the rest of UIWindow is in platform/uikit/UIWindow.cpp.
#include <vector>

#include "platform/uikit/UIUpdateCycle.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"

namespace platform {
namespace {

// A window's change happens at once, with the window as its container.
class WindowTransitionContext : public UIViewControllerTransitionCoordinatorContext {
public:
  // Holds the window weakly, so the context never keeps it alive; containerView returns null once
  // the window is gone.
  explicit WindowTransitionContext(const std::shared_ptr<UIWindow>& window) : window_(window) {}

  // A window's change is instant, non-interactive and never cancelled, and there are no
  // controllers or views on either side.
  bool isAnimated() const override { return false; }
  bool isInteractive() const override { return false; }
  bool isCancelled() const override { return false; }
  TimeInterval transitionDuration() const override { return 0; }
  UIModalPresentationStyle presentationStyle() const override { return UIModalPresentationStyle::none; }
  std::shared_ptr<UIView> containerView() const override { return window_.lock(); }
  std::shared_ptr<UIViewController> viewController(UITransitionContextViewControllerKey) const override {
    return nullptr;
  }
  std::shared_ptr<UIView> view(UITransitionContextViewKey) const override { return nullptr; }

private:
  std::weak_ptr<UIWindow> window_;
};

// The root controller and the chain presented over it.
std::vector<std::shared_ptr<UIViewController>> screenControllers(const UIWindow& window) {
  std::vector<std::shared_ptr<UIViewController>> controllers;
  // Starts at the root and then follows each presented controller, which presentedViewController
  // also finds through ancestors; with no root, the list is empty.
  for (auto each = window.rootViewController(); each; each = each->presentedViewController()) {
    controllers.push_back(each);
  }
  return controllers;
}

void runTransition(UIWindow& window,
                   const std::function<void(UIViewController&,
                                            const std::shared_ptr<UIViewControllerTransitionCoordinator>&)>& announce,
                   const std::function<void()>& change) {
  const auto self = sharedFrom(&window);
  const auto coordinator = make<UIViewControllerTransitionCoordinator>(std::make_shared<WindowTransitionContext>(self));
  // Controllers are told before the change, so they still see the old state and can queue
  // alongside and completion blocks.
  for (const auto& controller : screenControllers(window)) {
    announce(*controller, coordinator);
  }
  // The change is applied first, so alongside blocks that run next, at once and without animation
  // under a null runner, see the new size or traits.
  change();
  coordinator->startAnimations(nullptr);
  // Trait changes and layout are settled before finish, so completion blocks see the finished
  // result.
  UIUpdateCycle::deliverPendingTraitChanges();
  window.layoutIfNeeded();
  coordinator->finish();
}

}  // namespace

void UIWindow::transitionToSize(CGSize size) {
  // An unchanged size sends no announcements at all.
  if (size == bounds().size) {
    return;
  }
  runTransition(
      *this,
      [size](UIViewController& controller, const auto& coordinator) {
        controller.viewWillTransitionToSize(size, coordinator);
      },
      [this, size] {
        // Keeps the origin and changes only the size.
        setFrame({frame().origin, size});
      });
}

void UIWindow::transitionToTraitCollection(const UITraitCollection& traits) {
  if (traits == traitCollection()) {
    return;
  }
  runTransition(
      *this,
      [&traits](UIViewController& controller, const auto& coordinator) {
        controller.willTransitionToTraitCollection(traits, coordinator);
      },
      [this, &traits] {
        // The override is stored before invalidateTraits, so the recomputed traits include it.
        traitCollectionOverride_ = traits;
        invalidateTraits();
      });
}

}  // namespace platform
