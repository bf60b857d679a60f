/*
 * Captures the main screen's device profile and interface style in the member initializers, before
 * the body overwrites them. The destructor restores both in the same order, profile first.
 */
#include "tests/support/ScopedScreen.h"

namespace morvik::testing {

ScopedScreen::ScopedScreen(const platform::UIDeviceProfile& profile, platform::UIUserInterfaceStyle style)
    : savedProfile_(platform::UIScreen::main()->deviceProfile()),
      savedStyle_(platform::UIScreen::main()->traitCollection().userInterfaceStyle) {
  platform::UIScreen::main()->setDeviceProfile(profile);
  platform::UIScreen::main()->setUserInterfaceStyle(style);
}

ScopedScreen::~ScopedScreen() {
  platform::UIScreen::main()->setDeviceProfile(savedProfile_);
  platform::UIScreen::main()->setUserInterfaceStyle(savedStyle_);
}

}  // namespace morvik::testing
