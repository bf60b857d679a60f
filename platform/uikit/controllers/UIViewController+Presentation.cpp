// UIViewController's modal presentation; the rest of UIViewController is in platform/uikit/UIViewController.cpp.
#include <source_location>
#include <string>
#include <utility>

#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/NSException.h"
#include "platform/oslog/OSLog.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controllers/PresentationTransitionEngine.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UIPresentationController.h"
#include "platform/uikit/controllers/UIViewControllerTransitionCoordinator.h"

namespace platform {
namespace {

// Starts empty, so dismiss uses platformDismiss until setDismissalHook installs something.
UIViewController::DismissalHook& dismissalHook() {
  static auto* hook = new UIViewController::DismissalHook;  // left alive for the process
  return *hook;
}

void warn(const std::string& message) {
  // The log is made on the first warning and then reused.
  static const auto* log = new std::shared_ptr<const OSLog>(OSLog::make("platform", "Presentation"));
  os_log("%{public}@", **log, OSLogType::error, {message});
}

// Follows parent links up to the controller that has none; the argument must not be null, since it
// is dereferenced.
std::shared_ptr<UIViewController> topmostAncestor(std::shared_ptr<UIViewController> controller) {
  while (auto parent = controller->parent()) {
    controller = std::move(parent);
  }
  return controller;
}

// Whether the window's root controller leads to `controller` through presentations.
bool isReachableFromRoot(const std::shared_ptr<UIViewController>& controller, const UIWindow& window) {
  // Climbs presentation by presentation: if root R presents A and B is A's child,
  // topmostAncestor(B) is A, A's presenter is R, and R is the root, so the result is true. A chain
  // that runs out of presenters first gives false.
  for (auto each = topmostAncestor(controller); each;) {
    if (each == window.rootViewController()) {
      return true;
    }
    const auto presenter = each->presentingViewController();
    each = presenter ? topmostAncestor(presenter) : nullptr;
  }
  return false;
}

}  // namespace

UIViewController::DismissalHook UIViewController::setDismissalHook(DismissalHook hook) {
  // Hands back the previous hook so the caller can put it back later.
  return std::exchange(dismissalHook(), std::move(hook));
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
  // Looks at this controller first and then at each ancestor, taking the first one found, so a
  // child inside a presenting container reports the container's presentation.
  for (const UIViewController* each = this; each != nullptr; each = each->parent_.lock().get()) {
    if (each->presented_) {
      return each->presented_;
    }
  }
  return nullptr;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
  for (const UIViewController* each = this; each != nullptr; each = each->parent_.lock().get()) {
    if (auto presenter = each->presenting_.lock()) {
      return presenter;
    }
  }
  return nullptr;
}

std::shared_ptr<UIViewControllerTransitionCoordinator> UIViewController::transitionCoordinator() const {
  for (const UIViewController* each = this; each != nullptr; each = each->parent_.lock().get()) {
    if (auto coordinator = each->transitionCoordinator_.lock()) {
      return coordinator;
    }
  }
  return nullptr;
}

void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               Completion completion) {
  // A null controller is ignored, and its completion is never run.
  if (!controller) {
    return;
  }
  const auto self = sharedFrom(this);
  if (controller == self) {
    NSException{
        std::string(NSInvalidArgumentException),
        "Application tried to present modal view controller on itself. Presenting controller is " + description() + "."}
        .raise();
  }
  if (const auto presenter = controller->presenting_.lock()) {
    NSException{std::string(NSInvalidArgumentException),
                "Application tried to present modally a view controller " + controller->description() +
                    " that is already being presented by " + presenter->description() + "."}
        .raise();
  }
  if (const auto parent = controller->parent()) {
    NSException{std::string(NSInvalidArgumentException),
                "Application tried to present modally a view controller " + controller->description() +
                    " that has a parent view controller " + parent->description() + "."}
        .raise();
  }
  // A window's root, a view put into a window by hand, or a controller
  // below in the chain: presenting it would make the chain a loop.
  if (controller->presented_ || (controller->view_ && controller->view_->window())) {
    NSException{std::string(NSInvalidArgumentException),
                "Application tried to present modally an active controller " + controller->description() + "."}
        .raise();
  }
  // The presentation is made from the topmost ancestor, not from this controller; this controller
  // is passed to the engine only as the source.
  const auto presenter = topmostAncestor(self);
  const std::string attempt = "Attempt to present " + controller->description() + " on " + presenter->description() +
                              " (from " + description() + ")";
  const auto window = view_ ? view_->window() : nullptr;
  // In this case and in each warning case below, the completion is dropped without being run.
  if (!window) {
    warn(attempt + " whose view is not in the window hierarchy.");
    return;
  }
  if (!isReachableFromRoot(presenter, *window)) {
    warn(attempt + " which is detached from the window's root view controller.");
    return;
  }
  // A presenter shows one controller at a time, so presenting over something already presented is
  // refused.
  if (presenter->presented_) {
    warn(attempt + " which is already presenting " + presenter->presented_->description() + ".");
    return;
  }
  // Transitions are serialised per window through its engine.
  const auto engine = PresentationTransitionEngine::of(*window);
  if (engine->isTransitioning()) {
    warn(attempt + " while a presentation or dismiss is in progress.");
    return;
  }
  engine->present(presenter, controller, self, animated, std::move(completion));
}

void UIViewController::dismiss(bool animated, Completion completion) {
  // When a hook is set, it takes over the whole dismissal; the default path runs only when no hook
  // is set.
  if (const auto& hook = dismissalHook()) {
    const auto self = sharedFrom(this);
    const auto current = hook;  // the hook may replace itself
    current(*this, animated, std::move(completion));
  } else {
    platformDismiss(animated, std::move(completion));
  }
}

void UIViewController::platformDismiss(bool animated, Completion completion) {
  const auto self = sharedFrom(this);
  std::shared_ptr<UIViewController> presenter;
  // Searches this controller and then its ancestors for the nearest one presenting something, so
  // dismissing a presenter removes what it presents.
  for (auto each = self; each && !presenter; each = each->parent()) {
    if (each->presented_) {
      presenter = each;
    }
  }
  if (!presenter) {
    // If nothing is presented, this controller is itself presented, so its presenter dismisses it.
    presenter = presentingViewController();
  }
  if (!presenter) {
    if (completion) {
      // With nothing to dismiss, the completion is still delivered, but later through the main
      // loop rather than inline.
      MainLoop::shared().post(std::move(completion), "UIViewController dismissal completion",
                              std::source_location::current());
    }
    return;
  }
  // The engine is found through the presented controller's presentation controller, which is
  // dereferenced here and so must exist.
  auto engine = PresentationTransitionEngine::of(*presenter->presented_->presentationController_);
  if (!engine) {
    // Its window is gone: nothing is left to animate in, and nothing would
    // keep an animated dismissal going to its end.
    engine = std::make_shared<PresentationTransitionEngine>(nullptr);
    animated = false;
  }
  if (engine->isTransitioning()) {
    // The completion is dropped here as well.
    warn("Attempt to dismiss from view controller " + presenter->description() +
         " while a presentation or dismiss is in progress!");
    return;
  }
  engine->dismiss(presenter, animated, std::move(completion));
}

void UIViewController::show(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<NSObject>&) {
  // Pushes when inside a navigation controller and presents otherwise, both animated; the second
  // argument is not used.
  if (const auto navigation = navigationController()) {
    navigation->pushViewController(controller, true);
  } else {
    present(controller, true, nullptr);
  }
}

}  // namespace platform
