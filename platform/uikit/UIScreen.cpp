/*
 * Builds the fixed device profiles and the process-wide main screen, which starts with the 390×844
 * profile in light style. Changing the profile or the style calls
 * `UIUpdateCycle::screenTraitsDidChange` straight away, so views get their new traits inside the
 * setter rather than at the next commit.
 */
#include "platform/uikit/UIScreen.h"

#include "platform/uikit/UIUpdateCycle.h"

namespace platform {

// Insets run top, left, bottom, right, so 47 and 34 fall on the top and bottom edges.
UIDeviceProfile UIDeviceProfile::phone390x844() { return {"phone-390x844@3x", {390, 844}, 3, {47, 0, 34, 0}}; }

UIDeviceProfile UIDeviceProfile::phone375x667() { return {"phone-375x667@2x", {375, 667}, 2, {20, 0, 0, 0}}; }

UIDeviceProfile UIDeviceProfile::phone320x568() { return {"phone-320x568@2x", {320, 568}, 2, {20, 0, 0, 0}}; }

std::vector<UIDeviceProfile> UIDeviceProfile::all() { return {phone390x844(), phone375x667(), phone320x568()}; }

const std::shared_ptr<UIScreen>& UIScreen::main() {
  // Left alive for the process, like the device's screen.
  static const auto* screen = new std::shared_ptr<UIScreen>(make<UIScreen>(UIDeviceProfile::phone390x844()));
  return *screen;
}

void UIScreen::setDeviceProfile(UIDeviceProfile profile) {
  profile_ = std::move(profile);
  UIUpdateCycle::screenTraitsDidChange();
}

void UIScreen::setUserInterfaceStyle(UIUserInterfaceStyle style) {
  style_ = style;
  UIUpdateCycle::screenTraitsDidChange();
}

// Only style and scale vary here; the size classes, text size and direction stay fixed portrait
// values whatever the profile.
UITraitCollection UIScreen::traitCollection() const {
  UITraitCollection traits;
  traits.userInterfaceStyle = style_;
  traits.displayScale = profile_.scale;
  traits.horizontalSizeClass = UIUserInterfaceSizeClass::compact;
  traits.verticalSizeClass = UIUserInterfaceSizeClass::regular;
  traits.preferredContentSizeCategory = UIContentSizeCategory::large;
  traits.layoutDirection = UITraitEnvironmentLayoutDirection::leftToRight;
  return traits;
}

}  // namespace platform
