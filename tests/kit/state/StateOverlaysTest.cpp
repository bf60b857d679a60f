/*
 * Tests the free functions that lay a LoadingView or CatErrorView over a controller and remove it
 * again, whether on a plain controller's view, on the active scene's window, or on a
 * SheetPanelController's surface. From the calls, the third argument of a show or hide picks the
 * window as host, and the fourth argument of a show makes the overlay blocking. A second show of a
 * kind adds nothing, and a hide removes only its own kind. On a panel, an overlay also switches
 * the content mode to fit-to-bounds until it is hidden.
 */
#include "kit/state/StateOverlays.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/appearance/Palette.h"
#include "kit/state/CatErrorView.h"
#include "kit/state/LoadingView.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/controls/UIButton.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/SdkTest.h"

namespace morvik {
namespace {

using platform::UISceneActivationState;
using platform::UIViewController;

template <typename Overlay>
long countOf(const platform::UIView& host) {
  return std::ranges::count_if(host.subviews(),
                               [](const auto& view) { return std::dynamic_pointer_cast<Overlay>(view) != nullptr; });
}

class StateOverlaysTest : public testing::SdkTest {
protected:
  StateOverlaysTest() {
    // The scene's window shows screen, and laying it out gives screen's view its bounds before the
    // tests read them.
    window = driver.connectScene(UISceneActivationState::foregroundActive, screen);
    window->layoutIfNeeded();
  }

  testing::ApplicationDriver driver;
  std::shared_ptr<platform::UIViewController> screen = platform::make<platform::UIViewController>();
  std::shared_ptr<platform::UIWindow> window;
};

TEST_F(StateOverlaysTest, ShowingTwiceLeavesOneOfEachAndHidingOnceRemovesIt) {
  showLoadingView(*screen, Palette::themeColor(), false, false);
  // The second show, with no colour, does not replace the first spinner.
  showLoadingView(*screen, nullptr, false, false);
  showCatErrorView(*screen, true, nullptr, false, false);
  showCatErrorView(*screen, false, nullptr, false, false);
  EXPECT_EQ(countOf<LoadingView>(*screen->view()), 1);
  EXPECT_EQ(countOf<CatErrorView>(*screen->view()), 1);
  // The spinner is the first subview because screen's view had none and the spinner was shown
  // before the error view.
  const auto spinner = std::dynamic_pointer_cast<LoadingView>(screen->view()->subviews()[0]);
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->activityColor(), Palette::themeColor()) << "the first one stays";

  window->layoutIfNeeded();
  // After layout the spinner fills the host's bounds.
  EXPECT_EQ(spinner->frame(), screen->view()->bounds()) << "pinned to the host";

  hideLoadingView(*screen, false);
  EXPECT_EQ(countOf<LoadingView>(*screen->view()), 0);
  EXPECT_EQ(countOf<CatErrorView>(*screen->view()), 1);
  hideCatErrorView(*screen, false);
  // Hiding again when none is shown leaves the host unchanged.
  hideCatErrorView(*screen, false);
  EXPECT_EQ(countOf<CatErrorView>(*screen->view()), 0);
}

TEST_F(StateOverlaysTest, ABlockingOverlayDimsAndLetsTouchesThroughAndAPlainOneTakesThem) {
  const auto beneath = platform::make<platform::UIButton>(platform::CGRect{100, 300, 190, 44});
  screen->view()->addSubview(beneath);
  const platform::CGPoint onTheButton{150, 320};

  showLoadingView(*screen, nullptr, false, true);
  window->layoutIfNeeded();
  const auto blocking = std::dynamic_pointer_cast<LoadingView>(screen->view()->subviews().back());
  ASSERT_NE(blocking, nullptr);
  EXPECT_TRUE(blocking->isBlockingSuperview());
  EXPECT_FALSE(blocking->overlayView()->isHidden());
  // Despite the visible dimming overlay, a hit test at the button's point still reaches the
  // button.
  EXPECT_EQ(window->hitTest(onTheButton, nullptr), beneath);
  hideLoadingView(*screen, false);

  showCatErrorView(*screen, true, nullptr, false, false);
  window->layoutIfNeeded();
  const auto cover = std::dynamic_pointer_cast<CatErrorView>(screen->view()->subviews().back());
  ASSERT_NE(cover, nullptr);
  EXPECT_FALSE(cover->isBlockingSuperview());
  EXPECT_TRUE(cover->overlayView()->isHidden());
  // The error view is not blocking and takes the touch itself, so the hit test does not reach the
  // button.
  EXPECT_NE(window->hitTest(onTheButton, nullptr), beneath);
}

// The window of the first connected scene is not the active one's: hiding
// must look where showing laid the overlay.
TEST_F(StateOverlaysTest, OverTheWindowShowingAndHidingUseTheSameWindow) {
  // Dropping the fixture's scene leaves the inactive scene connected first, ahead of the active
  // one.
  driver.application()->disconnectScene(window->windowScene());
  const auto inactive = driver.connectScene(UISceneActivationState::foregroundInactive);
  const auto active = driver.connectScene(UISceneActivationState::foregroundActive);
  const auto other = platform::make<platform::UIViewController>();

  // other has no view in a window; with the window as host, both overlays go to the active scene's
  // window.
  showLoadingView(*other, nullptr, true, false);
  showCatErrorView(*other, true, nullptr, true, true);
  EXPECT_EQ(countOf<LoadingView>(*active), 1);
  EXPECT_EQ(countOf<CatErrorView>(*active), 1);
  EXPECT_EQ(countOf<LoadingView>(*inactive), 0);

  hideLoadingView(*other, true);
  hideCatErrorView(*other, true);
  EXPECT_EQ(countOf<LoadingView>(*active), 0);
  EXPECT_EQ(countOf<CatErrorView>(*active), 0);
}

TEST_F(StateOverlaysTest, WithoutAnActiveWindowTheControllersViewIsTheHost) {
  // With the only scene gone there is no active window, so a request for the window falls back to
  // screen's own view.
  driver.application()->disconnectScene(window->windowScene());
  showLoadingView(*screen, nullptr, true, false);
  EXPECT_EQ(countOf<LoadingView>(*screen->view()), 1);
  hideLoadingView(*screen, true);
  EXPECT_EQ(countOf<LoadingView>(*screen->view()), 0);
}

// A bottom panel filling the window, resting at its initial state: in static
// mode its surface keeps the length of the most expanded state and so
// reaches below the screen.
class PanelOverlaysTest : public StateOverlaysTest {
protected:
  PanelOverlaysTest() {
    // The panel's view fills the window and is shown without animation, resting in its initial
    // state.
    panel->view()->setFrame(window->bounds());
    window->addSubview(panel->view());
    panel->show(false);
    window->layoutIfNeeded();
  }

  platform::CGFloat surfaceBottom() {
    // Lays out first so the frame reflects the current content mode.
    window->layoutIfNeeded();
    return panel->surfaceView()->frame().maxY();
  }

  std::shared_ptr<SheetPanelController> panel = platform::make<SheetPanelController>();
};

// Captureless lambdas convert to these function pointers, so one table runs the same test for both
// overlay kinds.
struct OverlayKind {
  const char* name;
  void (*show)(UIViewController&);
  void (*hide)(UIViewController&);
  bool (*isOne)(const std::shared_ptr<platform::UIView>&);

  long countIn(const platform::UIView& host) const { return std::ranges::count_if(host.subviews(), isOne); }
};

const OverlayKind overlayKinds[] = {
    {"spinner", [](UIViewController& c) { showLoadingView(c, Palette::themeColor(), false, false); },
     [](UIViewController& c) { hideLoadingView(c, false); },
     [](const std::shared_ptr<platform::UIView>& v) { return std::dynamic_pointer_cast<LoadingView>(v) != nullptr; }},
    {"error view", [](UIViewController& c) { showCatErrorView(c, true, nullptr, false, false); },
     [](UIViewController& c) { hideCatErrorView(c, false); },
     [](const std::shared_ptr<platform::UIView>& v) { return std::dynamic_pointer_cast<CatErrorView>(v) != nullptr; }},
};

TEST_F(PanelOverlaysTest, OnAPanelTheSurfaceHostsTheOverlayStretchedToTheScreensEdgeUntilHidden) {
  const auto surface = panel->surfaceView();
  const platform::CGFloat screenBottom = window->bounds().maxY();
  // Precondition: before any overlay, the static surface reaches more than a point below the
  // screen.
  ASSERT_GT(surfaceBottom(), screenBottom + 1) << "static: the fixed length reaches below the screen";

  for (const auto& kind : overlayKinds) {
    SCOPED_TRACE(kind.name);
    kind.show(*panel);
    // Shown twice to check that the second call adds nothing.
    kind.show(*panel);
    EXPECT_EQ(panel->contentMode(), SheetPanelContentMode::fitToBounds);
    EXPECT_EQ(kind.countIn(*surface), 1);
    EXPECT_EQ(kind.countIn(*panel->view()), 0);
    // Fit-to-bounds takes effect at once: the surface now ends at the screen's bottom.
    EXPECT_NEAR(surfaceBottom(), screenBottom, 0.01) << "re-applied at once";
    const auto overlay = surface->subviews().back();
    EXPECT_TRUE(kind.isOne(overlay)) << "laid on top of the surface";
    // The overlay covers the surface's bounds, so it also ends at the screen's edge.
    EXPECT_EQ(overlay->frame(), surface->bounds()) << "pinned to the surface";

    kind.hide(*panel);
    // Hiding returns the panel to static mode, and the surface extends below the screen again.
    EXPECT_EQ(panel->contentMode(), SheetPanelContentMode::staticMode);
    EXPECT_EQ(kind.countIn(*surface), 0);
    EXPECT_GT(surfaceBottom(), screenBottom + 1);
  }
}

// Over the window a panel is still put into fit-to-bounds and back, but the
// overlay goes to the window, and hiding finds it there.
TEST_F(PanelOverlaysTest, OverTheWindowAPanelsOverlayGoesToTheWindow) {
  // The window is the host and the spinner is blocking, yet the panel's mode still changes even
  // though the overlay lands on the window.
  showLoadingView(*panel, nullptr, true, true);
  EXPECT_EQ(panel->contentMode(), SheetPanelContentMode::fitToBounds);
  EXPECT_EQ(countOf<LoadingView>(*window), 1);
  EXPECT_EQ(countOf<LoadingView>(*panel->surfaceView()), 0);

  hideLoadingView(*panel, true);
  EXPECT_EQ(panel->contentMode(), SheetPanelContentMode::staticMode);
  EXPECT_EQ(countOf<LoadingView>(*window), 0);
}

}  // namespace
}  // namespace morvik
