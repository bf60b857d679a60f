#pragma once

#include <memory>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/uikit/UIViewController.h"

namespace platform {

class UINavigationBar;

// A stack of controllers shown one at a time under a navigation bar: the
// top one's view fills the space below the bar (which sits below the safe
// area's top), and the bar shows its navigation item. The stack is the
// controller's children, bottom first, held strongly. Pushing and popping
// change the screen at once, animated or not; the appearance calls of the
// controllers that come and go follow from their views entering and
// leaving the window. Main thread only.
class MORVIK_PLATFORM_EXPORT UINavigationController : public UIViewController {
public:
  UINavigationController() = default;
  // `init(rootViewController:)`.
  explicit UINavigationController(std::shared_ptr<UIViewController> rootViewController)
      : rootViewController_(std::move(rootViewController)) {}

  const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return children(); }
  void setViewControllers(const std::vector<std::shared_ptr<UIViewController>>& controllers, bool animated);
  std::shared_ptr<UIViewController> topViewController() const;
  // The controller presented by the top one, else the top one.
  std::shared_ptr<UIViewController> visibleViewController() const;

  // Pushing a controller already in a stack raises NSInvalidArgumentException.
  void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
  // Nil, changing nothing, when only the root is left.
  std::shared_ptr<UIViewController> popViewController(bool animated);
  std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);

  const std::shared_ptr<UINavigationBar>& navigationBar() const { return navigationBar_; }

  void show(const std::shared_ptr<UIViewController>& controller, const std::shared_ptr<NSObject>& sender) override;
  void loadView() override;

protected:
  void didInit() override;

private:
  friend class NavigationLayoutView;

  // Shows the top controller: its view under the bar, its item in the bar.
  void showTop();
  // Puts the bar and the top view in place in the view's bounds.
  void layoutStack();
  CGRect contentFrame() const;

  std::shared_ptr<UIViewController> rootViewController_;
  std::shared_ptr<UINavigationBar> navigationBar_;
};

}  // namespace platform
