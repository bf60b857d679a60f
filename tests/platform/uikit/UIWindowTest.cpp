/*
 * Checks windows and scenes. A scene lists its windows in creation order and keeps at most one key
 * window. Ownership runs from the scene to its windows and from a window to its root view
 * controller. The root controller's view fills the window and leaves it when replaced. Device
 * profiles set the main screen and the bounds, safe area and traits of full-screen windows.
 */
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindowScene.h"
#include "tests/support/ScopedScreen.h"

namespace platform {
namespace {

using morvik::testing::ScopedScreen;

TEST(UIWindowTest, ScenesKeepTheirWindowsInOrderAndOneKeyWindow) {
  const auto scene = make<UIWindowScene>();
  const auto first = UIWindow::withWindowScene(scene);
  const auto second = UIWindow::withWindowScene(scene);
  EXPECT_EQ(scene->windows(), (std::vector<std::shared_ptr<UIWindow>>{first, second}));
  // Windows start hidden, and none is key until makeKeyAndVisible.
  EXPECT_TRUE(first->isHidden());
  EXPECT_EQ(scene->keyWindow(), nullptr);

  first->makeKeyAndVisible();
  EXPECT_FALSE(first->isHidden());
  EXPECT_TRUE(first->isKeyWindow());
  // Making second key takes key status from first.
  second->makeKeyAndVisible();
  EXPECT_FALSE(first->isKeyWindow());
  EXPECT_EQ(scene->keyWindow(), second);

  // Detaching the key window removes it from the scene's list and leaves the scene with no key
  // window.
  second->setWindowScene(nullptr);
  EXPECT_EQ(scene->windows(), (std::vector<std::shared_ptr<UIWindow>>{first}));
  EXPECT_EQ(scene->keyWindow(), nullptr);
  EXPECT_EQ(second->windowScene(), nullptr);
}

TEST(UIWindowTest, TheSceneHoldsItsWindowsAndTheWindowItsRootController) {
  const auto scene = make<UIWindowScene>();
  // Only a weak pointer is kept here, so the window stays alive because the scene holds it.
  std::weak_ptr<UIWindow> window = UIWindow::withWindowScene(scene);
  EXPECT_FALSE(window.expired());
  std::weak_ptr<UIViewController> controller;
  {
    const auto root = make<UIViewController>();
    controller = root;
    window.lock()->setRootViewController(root);
  }
  EXPECT_FALSE(controller.expired());
  EXPECT_EQ(controller.lock()->view()->window(), window.lock());
}

TEST(UIWindowTest, TheRootControllersViewFillsTheWindowAndIsReplacedWithIt) {
  const auto window = make<UIWindow>(CGRect{0, 0, 300, 500});
  const auto first = make<UIViewController>();
  window->setRootViewController(first);
  EXPECT_EQ(first->view()->frame(), (CGRect{0, 0, 300, 500}));
  EXPECT_EQ(first->view()->superview(), window);

  const auto second = make<UIViewController>();
  window->setRootViewController(second);
  // The old controller's view leaves the window, and the new view is the window's only subview.
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<UIView>>{second->view()}));
}

TEST(UIWindowTest, DeviceProfilesGiveTheScreenAndFullScreenWindows) {
  const struct {
    UIDeviceProfile profile;
    CGRect bounds;
    CGFloat scale;
    UIEdgeInsets insets;
  } cases[] = {
      {UIDeviceProfile::phone390x844(), {0, 0, 390, 844}, 3, {47, 0, 34, 0}},
      {UIDeviceProfile::phone375x667(), {0, 0, 375, 667}, 2, {20, 0, 0, 0}},
      {UIDeviceProfile::phone320x568(), {0, 0, 320, 568}, 2, {20, 0, 0, 0}},
  };
  for (const auto& row : cases) {
    // ScopedScreen installs the profile and style for one row; a window made without a frame takes
    // the screen's bounds, its safe area insets and its scale.
    const ScopedScreen screen(row.profile, UIUserInterfaceStyle::dark);
    EXPECT_EQ(UIScreen::main()->bounds(), row.bounds) << row.profile.name;
    EXPECT_EQ(UIScreen::main()->scale(), row.scale) << row.profile.name;
    const auto window = make<UIWindow>();
    EXPECT_EQ(window->bounds(), row.bounds) << row.profile.name;
    EXPECT_EQ(window->safeAreaInsets(), row.insets) << row.profile.name;
    EXPECT_EQ(window->traitCollection().displayScale, row.scale) << row.profile.name;
    EXPECT_EQ(window->traitCollection().userInterfaceStyle, UIUserInterfaceStyle::dark) << row.profile.name;
    // A window given an explicit 100×100 frame has zero insets under every profile.
    EXPECT_EQ(make<UIWindow>(CGRect{0, 0, 100, 100})->safeAreaInsets(), UIEdgeInsets::zero());
  }
}

}  // namespace
}  // namespace platform
