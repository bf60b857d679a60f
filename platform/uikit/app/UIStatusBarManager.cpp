/*
 * Gives the frame of the main screen's top strip: full width, as tall as the top safe-area inset.
 */
#include "platform/uikit/app/UIStatusBarManager.h"

#include "platform/uikit/UIScreen.h"

namespace platform {

CGRect UIStatusBarManager::statusBarFrame() const {
  const auto& screen = UIScreen::main();
  return {0, 0, screen->bounds().width(), screen->deviceProfile().safeAreaInsets.top};
}

}  // namespace platform
