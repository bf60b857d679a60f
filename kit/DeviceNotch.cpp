/*
 * Decides whether the device has a sensor housing by reading the application window's safe-area
 * insets against the current device orientation. The window is the key window found through
 * UIUtils, or else the application delegate's window.
 */
#include "kit/DeviceNotch.h"

#include "kit/UIUtils.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/app/UIApplicationDelegate.h"

namespace morvik {
namespace {

// The key window; a host without one may still keep its window in the
// application delegate.
std::shared_ptr<platform::UIWindow> applicationWindow() {
  if (auto window = UIUtils::currentKeyWindow()) {
    return window;
  }
  const auto delegate = platform::UIApplication::shared()->delegate();
  return delegate ? delegate->window().value_or(nullptr) : nullptr;
}

}  // namespace

bool deviceHasNotch() {
  const auto window = applicationWindow();
  if (!window) {
    return false;
  }
  const auto insets = window->safeAreaInsets();
  const auto orientation = platform::UIDevice::current()->orientation();
  // Any known orientation other than portrait takes this branch; for example, a left inset of 44
  // gives true, while a top inset of exactly 20 below gives false.
  if (orientation != platform::UIDeviceOrientation::unknown && orientation != platform::UIDeviceOrientation::portrait) {
    return insets.left > 0 || insets.right > 0;
  }
  return insets.top > 20;
}

}  // namespace morvik
