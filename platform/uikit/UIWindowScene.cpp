/*
 * Maintains a scene's joined windows and its weak key window. Detaching removes a window by
 * identity and clears the key slot if it pointed there, and the status bar manager is created on
 * first request.
 */
#include "platform/uikit/UIWindowScene.h"

#include <algorithm>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/app/UIStatusBarManager.h"

namespace platform {

void UIWindowScene::attach(const std::shared_ptr<UIWindow>& window) { windows_.push_back(window); }

void UIWindowScene::detach(const UIWindow& window) {
  if (keyWindow_.lock().get() == &window) {
    keyWindow_.reset();
  }
  std::erase_if(windows_, [&](const auto& each) { return each.get() == &window; });
}

const std::shared_ptr<UIStatusBarManager>& UIWindowScene::statusBarManager() {
  if (!statusBarManager_) {
    statusBarManager_ = make<UIStatusBarManager>();
  }
  return statusBarManager_;
}

}  // namespace platform
