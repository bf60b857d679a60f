/*
 * Guesses whether the device has a notch from the safe-area insets of the app delegate's window.
 */
#include "login-ui/kit/DeviceNotch.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/app/UIApplicationDelegate.h"

namespace morvik {

bool deviceHasNotch() {
  const auto delegate = platform::UIApplication::shared()->delegate();
  const auto window = delegate ? delegate->window().value_or(nullptr) : nullptr;
  if (!window) {
    return false;
  }
  const auto insets = window->safeAreaInsets();
  const auto orientation = platform::UIDevice::current()->orientation();
  // In a known non-portrait orientation any side inset counts; otherwise the top inset must exceed
  // 20, so 44 counts and 20 does not.
  if (orientation != platform::UIDeviceOrientation::unknown && orientation != platform::UIDeviceOrientation::portrait) {
    return insets.left > 0 || insets.right > 0;
  }
  return insets.top > 20;
}

}  // namespace morvik
