/*
 * Looks up key windows through the application's connected scenes. keyWindowOf scans one scene's
 * windows for the key one, and the public functions choose which scene to scan. They then read the
 * status bar height or the window size from the window found.
 */
#include "kit/UIUtils.h"

#include <algorithm>
#include <vector>

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIWindowScene.h"
#include "platform/uikit/app/UIStatusBarManager.h"

namespace morvik {
namespace {

std::shared_ptr<platform::UIWindow> keyWindowOf(const std::shared_ptr<platform::UIWindowScene>& scene) {
  if (!scene) {
    return nullptr;
  }
  const auto& windows = scene->windows();
  // If more than one window reports being key, the first in the scene's order wins; a scene with
  // no key window gives nil.
  const auto key = std::ranges::find_if(windows, [](const auto& window) { return window->isKeyWindow(); });
  return key == windows.end() ? nullptr : *key;
}

}  // namespace

std::shared_ptr<platform::UIWindow> UIUtils::currentKeyWindow() {
  const auto scenes = platform::UIApplication::shared()->connectedScenes();
  return keyWindowOf(scenes.empty() ? nullptr : scenes.front());
}

std::shared_ptr<platform::UIWindow> UIUtils::currentActiveKeyWindow() {
  const auto scenes = platform::UIApplication::shared()->connectedScenes();
  const auto active = std::ranges::find_if(scenes, [](const auto& scene) {
    return scene->activationState() == platform::UISceneActivationState::foregroundActive;
  });
  return keyWindowOf(active == scenes.end() ? nullptr : *active);
}

platform::CGFloat UIUtils::getStatusBarHeight() {
  const auto window = currentKeyWindow();
  const auto scene = window ? window->windowScene() : nullptr;
  return scene ? scene->statusBarManager()->statusBarFrame().height() : 0;
}

platform::CGSize UIUtils::keyWindowSize() {
  const auto window = currentKeyWindow();
  // The fallback is the main screen's bounds, which can differ from the frame of any window the
  // application has.
  return window ? window->frame().size : platform::UIScreen::main()->bounds().size;
}

}  // namespace morvik
