#pragma once

#include <memory>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIWindow.h"

namespace morvik {

// Finds the windows the SDK presents over and reads their geometry. Only the
// first matching window scene is searched, in the order the scenes
// connected. Main thread only.
struct UIUtils {
  // The key window of the first connected window scene, or nil.
  static std::shared_ptr<platform::UIWindow> currentKeyWindow();
  // The key window of the first foreground-active window scene, or nil.
  static std::shared_ptr<platform::UIWindow> currentActiveKeyWindow();
  // The height of the status bar of the current key window's scene; 0 when
  // there is no key window or it has no scene.
  static platform::CGFloat getStatusBarHeight();
  // The size of the current key window's frame; the main screen's size when
  // there is no key window.
  static platform::CGSize keyWindowSize();
};

}  // namespace morvik
