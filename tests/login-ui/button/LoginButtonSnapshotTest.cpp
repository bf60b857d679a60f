/*
 * Renders a column of login buttons onto a 390-point screen and compares the picture, drawn at
 * scale 3, with a stored PNG, once in the light interface style and once in the dark. The buttons
 * cover both colour styles, all three corner styles, several heights, a personalised title and the
 * loading state. The fixture caches the default remote configuration before the test body, so each
 * new button applies it when made. The masked-name record in the shared keychain is read as each
 * button is made, so only buttons made after a record is written show what it holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/appearance/Palette.h"
#include "login-ui/button/MVKLoginButton.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/login-ui/button/LoginButtonTesting.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SnapshotTesting.h"

namespace morvik {
namespace {

using platform::UIUserInterfaceStyle;

class LoginButtonSnapshotTest : public testing::LoginButtonHostTest {
protected:
  LoginButtonSnapshotTest() { cacheDefaultConfig(); }

  // A screen of buttons, one under the other, on the sheet's background.
  static std::shared_ptr<platform::UIView> screenOf(const std::vector<std::shared_ptr<MVKLoginButton>>& buttons,
                                                    UIUserInterfaceStyle style) {
    // Each fixed button is 358 wide, which is 390 less the 16-point margin on each side, so it
    // sits centred. The six buttons stack to 30+30+48+64+40+40 = 252 points, plus 16 above and 5 ×
    // 12 between, 328 in all, which fits in the 380-point height.
    const auto screen = platform::make<platform::UIView>(platform::CGRect{0, 0, 390, 380});
    screen->setOverrideUserInterfaceStyle(style);
    screen->setBackgroundColor(Palette::sheetBackground());
    std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints;
    // Holds the previous button. It is null only for the first, which is pinned to the screen's
    // top instead.
    std::shared_ptr<platform::UIView> above;
    for (const auto& button : buttons) {
      screen->addSubview(button);
      constraints.push_back(button->leadingAnchor()->constraintEqualToAnchor(screen->leadingAnchor(), 16));
      constraints.push_back(above ? button->topAnchor()->constraintEqualToAnchor(above->bottomAnchor(), 12)
                                  : button->topAnchor()->constraintEqualToAnchor(screen->topAnchor(), 16));
      above = button;
    }
    // Activated together after every button is a subview, because a constraint between two views
    // needs them to share an ancestor.
    platform::NSLayoutConstraint::activateConstraints(constraints);
    return screen;
  }

  std::shared_ptr<MVKLoginButton> button(MVKLoginButtonStyle style, MVKLoginButtonTextType textType,
                                         platform::CGSize size, MVKCornerRadiusStyle corners) const {
    // The corner style is set after creation; withType takes no corner argument.
    auto made = MVKLoginButton::withType(style, textType, size, {});
    made->setCornerRadius(corners);
    return made;
  }
};

// What a person checks: the logo beside the title, centred; each corner
// style; the larger logo and font of tall buttons; the personalised title;
// the loader in place of logo and title. The buttons keep their colours in
// the dark style; only the screen behind them changes.
TEST_F(LoginButtonSnapshotTest, StylesCornersPersonalisationAndLoaderInLightAndDark) {
  using Text = MVKLoginButtonTextType;
  using Corners = MVKCornerRadiusStyle;
  for (const auto style : {UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark}) {
    // Sets the phone profile and interface style for this iteration only, alongside the override
    // on the screen view itself.
    const testing::ScopedScreen screenProfile(platform::UIDeviceProfile::phone390x844(), style);
    // A record without a maskedName field leaves the default title on the four buttons made next.
    leaveMaskedName("{}");
    // The fourth button asks for width 0, so it takes its measured minimum width; at height 64 it
    // gets the largest logo and font.
    std::vector<std::shared_ptr<MVKLoginButton>> buttons = {
        button(MVKLoginButtonStyle::green, Text::loginWithMorvikId, {358, 30}, Corners::rounded),
        button(MVKLoginButtonStyle::white, Text::loginWithMorvikId, {358, 30}, Corners::square),
        button(MVKLoginButtonStyle::green, Text::continueWithMorvikId, {358, 48}, Corners::capsule),
        button(MVKLoginButtonStyle::white, Text::morvikId, {0, 64}, Corners::capsule),
    };
    // Written only after the first four buttons exist, so the name reaches just the fill-type and
    // loading buttons made below.
    leaveMaskedName(R"({"maskedName": "Иван И."})");
    buttons.push_back(button(MVKLoginButtonStyle::white, Text::fillWithMorvikId, {358, 40}, Corners::rounded));
    const auto loading = button(MVKLoginButtonStyle::green, Text::loginWithMorvikId, {358, 40}, Corners::rounded);
    loading->setIsLoaderHidden(false);
    buttons.push_back(loading);
    const auto screen = screenOf(buttons, style);
    // Resolves the constraints into frames before rendering. Without this call every button would
    // render at its unlaid-out frame.
    screen->layoutIfNeeded();

    const std::string name = style == UIUserInterfaceStyle::dark ? "dark" : "light";
    EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*screen, 3),
                                         "tests/login-ui/button/snapshots/login-buttons-" + name + "@3x.png", 8))
        << name;
  }
}

}  // namespace
}  // namespace morvik
