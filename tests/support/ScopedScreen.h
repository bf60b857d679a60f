#pragma once

#include "platform/uikit/UIScreen.h"

namespace morvik::testing {

// Sets the main screen's device profile and appearance for one test and puts
// the previous ones back when it ends.
class ScopedScreen {
public:
  explicit ScopedScreen(const platform::UIDeviceProfile& profile,
                        platform::UIUserInterfaceStyle style = platform::UIUserInterfaceStyle::light);
  ScopedScreen(const ScopedScreen&) = delete;
  ScopedScreen& operator=(const ScopedScreen&) = delete;
  ~ScopedScreen();

private:
  platform::UIDeviceProfile savedProfile_;
  platform::UIUserInterfaceStyle savedStyle_;
};

}  // namespace morvik::testing
