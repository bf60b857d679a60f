#pragma once

#include <memory>

#include "platform/uikit/UIWindow.h"

namespace morvik {

// Finds the windows the SDK presents over. Only the first matching window
// scene is searched, in the order the scenes connected. Main thread only.
struct UIUtils {
  // The key window of the first connected window scene, or nil.
  static std::shared_ptr<platform::UIWindow> currentKeyWindow();
  // The key window of the first foreground-active window scene, or nil.
  static std::shared_ptr<platform::UIWindow> currentActiveKeyWindow();
};

}  // namespace morvik
