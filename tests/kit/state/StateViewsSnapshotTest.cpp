/*
 * Renders one composed screen, with a loading area, a separator and a full error view, at scale 3
 * and compares it with a stored snapshot, once in the light style and once in the dark. The
 * ScopedScreen sets the device profile and style for the test, and the root view also overrides
 * its own style so the rendered colours follow the parameter.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/appearance/Palette.h"
#include "kit/ViewLayoutHelpers.h"
#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"
#include "kit/state/SeparatorView.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/SdkTest.h"
#include "tests/support/SnapshotTesting.h"

namespace morvik {
namespace {

using platform::CGRect;
using platform::UIUserInterfaceStyle;

class StateViewsSnapshotTest : public testing::SdkTest, public ::testing::WithParamInterface<UIUserInterfaceStyle> {};

// What a person checks: the tinted spinner in the middle of its dimmed,
// blocking overlay; the separator; the full error view with the cat, its
// wires in the theme colour, both texts and the button, centred.
TEST_P(StateViewsSnapshotTest, TheLoadingAndErrorViewsOnTheSheet) {
  const testing::ScopedScreen screenProfile(platform::UIDeviceProfile::phone390x844(), GetParam());
  const auto screen = platform::make<platform::UIView>(CGRect{0, 0, 390, 844});
  screen->setOverrideUserInterfaceStyle(GetParam());
  screen->setBackgroundColor(Palette::sheetBackground());

  const auto loadingArea = platform::make<platform::UIView>(CGRect{0, 0, 390, 300});
  screen->addSubview(loadingArea);
  const auto spinner = platform::make<LoadingView>();
  // The spinner is made blocking and its overlay is shown by hand, so the picture includes the
  // dimmed overlay.
  spinner->setActivityColor(Palette::themeColor());
  spinner->setIsBlockingSuperview(true);
  spinner->overlayView()->setHidden(false);
  loadingArea->addSubview(spinner);
  // Pinned to the 300-high loading area, so the spinner is centred there.
  pinToSuperviewEdges(*spinner);

  const auto separator = platform::make<SeparatorView>();
  screen->addSubview(separator);
  const auto error = platform::make<CatErrorView>(false, nullptr);
  screen->addSubview(error);
  error->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The separator lies just below the loading area, and the error view fills everything from the
  // separator down to the screen's bottom.
  platform::NSLayoutConstraint::activateConstraints({
      separator->topAnchor()->constraintEqualToAnchor(loadingArea->bottomAnchor()),
      separator->leadingAnchor()->constraintEqualToAnchor(screen->leadingAnchor()),
      separator->trailingAnchor()->constraintEqualToAnchor(screen->trailingAnchor()),
      error->topAnchor()->constraintEqualToAnchor(separator->bottomAnchor()),
      error->leadingAnchor()->constraintEqualToAnchor(screen->leadingAnchor()),
      error->trailingAnchor()->constraintEqualToAnchor(screen->trailingAnchor()),
      error->bottomAnchor()->constraintEqualToAnchor(screen->bottomAnchor()),
  });
  screen->layoutIfNeeded();

  const std::string name = GetParam() == UIUserInterfaceStyle::dark ? "dark" : "light";
  EXPECT_TRUE(testing::matchesSnapshot(platform::ViewRenderer::render(*screen, 3),
                                       "tests/kit/state/snapshots/state-views-" + name + "@3x.png", 8));
}

INSTANTIATE_TEST_SUITE_P(Styles, StateViewsSnapshotTest,
                         ::testing::Values(UIUserInterfaceStyle::light, UIUserInterfaceStyle::dark),
                         [](const auto& style) {
                           // Names the two instantiations Light and Dark in the test list.
                           return style.param == UIUserInterfaceStyle::dark ? "Dark" : "Light";
                         });

}  // namespace
}  // namespace morvik
