/*
 * Checks UIUtils' lookups over the shared application's connected scenes. currentKeyWindow takes
 * the key window of the first connected window scene, and currentActiveKeyWindow that of the first
 * foreground-active one. The window size and status-bar height come from that key window and its
 * scene, with fallbacks when there is none. The destructor disconnects every scene so each test
 * starts with none.
 */
#include "kit/UIUtils.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindowScene.h"
#include "tests/support/MainLoopTest.h"

namespace morvik {
namespace {

using platform::UISceneActivationState;

class UIUtilsTest : public testing::MainLoopTest {
protected:
  ~UIUtilsTest() override {
    for (const auto& scene : platform::UIApplication::shared()->connectedScenes()) {
      platform::UIApplication::shared()->disconnectScene(scene);
    }
  }

  // A connected scene in the state, with a window that is made key and a
  // second one that is not.
  std::shared_ptr<platform::UIWindow> connectSceneWithKeyWindow(UISceneActivationState state) {
    const auto scene = platform::make<platform::UIWindowScene>();
    scene->setActivationState(state);
    // An earlier window that is never made key, so the lookup must pick the key window, not the
    // first one.
    platform::UIWindow::withWindowScene(scene);
    const auto key = platform::UIWindow::withWindowScene(scene);
    key->makeKeyAndVisible();
    platform::UIApplication::shared()->connectScene(scene);
    return key;
  }
};

TEST_F(UIUtilsTest, WithoutScenesThereIsNoKeyWindowAndTheGeometryFallsBack) {
  EXPECT_EQ(UIUtils::currentKeyWindow(), nullptr);
  EXPECT_EQ(UIUtils::currentActiveKeyWindow(), nullptr);
  // With no scene, the status bar height is 0 and the size falls back to the main screen's bounds.
  EXPECT_EQ(UIUtils::getStatusBarHeight(), 0);
  EXPECT_EQ(UIUtils::keyWindowSize(), platform::UIScreen::main()->bounds().size);
}

TEST_F(UIUtilsTest, TheGeometryIsTheKeyWindowsAndItsScenesStatusBar) {
  // A foreground-inactive scene is enough for the geometry lookups.
  const auto key = connectSceneWithKeyWindow(UISceneActivationState::foregroundInactive);
  key->setFrame({0, 0, 200, 300});

  EXPECT_EQ(UIUtils::keyWindowSize(), (platform::CGSize{200, 300}));
  EXPECT_EQ(UIUtils::getStatusBarHeight(), platform::UIScreen::main()->deviceProfile().safeAreaInsets.top);
}

// The inactive scene comes first, so it gives the key window. The active lookup skips it, takes
// the first active scene and ignores the third.
TEST_F(UIUtilsTest, TheKeyWindowComesFromTheFirstSceneAndTheActiveOneFromTheFirstActiveScene) {
  const auto inactive = connectSceneWithKeyWindow(UISceneActivationState::foregroundInactive);
  const auto active = connectSceneWithKeyWindow(UISceneActivationState::foregroundActive);
  connectSceneWithKeyWindow(UISceneActivationState::foregroundActive);

  EXPECT_EQ(UIUtils::currentKeyWindow(), inactive);
  EXPECT_EQ(UIUtils::currentActiveKeyWindow(), active);
}

// The first active scene has a window that is never made key. Both lookups return nullptr even
// though a later scene has a key window, so only the first matching scene is searched.
TEST_F(UIUtilsTest, OnlyTheFirstMatchingSceneIsSearched) {
  const auto scene = platform::make<platform::UIWindowScene>();
  scene->setActivationState(UISceneActivationState::foregroundActive);
  platform::UIWindow::withWindowScene(scene);
  platform::UIApplication::shared()->connectScene(scene);
  connectSceneWithKeyWindow(UISceneActivationState::foregroundActive);

  EXPECT_EQ(UIUtils::currentKeyWindow(), nullptr);
  EXPECT_EQ(UIUtils::currentActiveKeyWindow(), nullptr);
}

}  // namespace
}  // namespace morvik
