#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "panel/controller/SheetPanelController.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "panel/motion/DefaultTransitionAnimator.h"
#include "platform/uikit/UIWindow.h"
#include "tests/panel/support/PanelAxis.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/OSLogCapture.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGPoint;
using platform::UIEdgeInsets;
using platform::UIViewController;
using Position = SheetPanelPosition;
using State = SheetPanelState;

constexpr CGFloat pixel = 1.0 / 3;

// Another bottom layout: full 100 from the top and half 300 from the bottom
// of the view, on a phone's 844-point height at 100 and 544.
std::shared_ptr<SheetPanelLayout> otherBottomLayout() {
  const auto guide = SheetPanelLayoutReferenceGuide::superview;
  return std::make_shared<testing::TestLayout>(
      SheetPanelPosition::bottom, State::Half(),
      SheetPanelAnchors{
          {State::Full(), SheetPanelLayoutAnchor::absoluteInset(100, SheetPanelReferenceEdge::top, guide)},
          {State::Half(), SheetPanelLayoutAnchor::absoluteInset(300, SheetPanelReferenceEdge::bottom, guide)}});
}

// A panel on a phone's key window (390 × 844, safe area 47 on top and 34 at
// the bottom, 3 pixels a point) whose root controller can present it or be
// its parent; the panel's delegate records, and gives `recorder->layout`
// when a test sets one. Nothing may be logged meanwhile: a layout conflict
// would be.
class SheetPanelMotionTest : public testing::MainLoopTest {
protected:
  SheetPanelMotionTest() {
    window->setRootViewController(root);
    window->makeKeyAndVisible();
  }
  ~SheetPanelMotionTest() override {
    for (const auto& entry : capture.entries()) {
      ADD_FAILURE() << "logged: " << entry.message;
    }
  }

  void putIntoWindow() {
    panel->view()->setFrame(window->bounds());
    window->addSubview(panel->view());
    window->layoutIfNeeded();
  }
  void settle() { clock.advance(2); }
  CGFloat surfaceTop() const { return panel->surfaceView()->frame().minY(); }
  CGFloat shownTop() const {
    const auto presentation = panel->surfaceView()->layer()->presentation();
    return (presentation ? presentation->frame() : panel->surfaceView()->frame()).minY();
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  testing::OSLogCapture capture;
  std::shared_ptr<platform::UIWindow> window = platform::make<platform::UIWindow>();
  std::shared_ptr<UIViewController> root = platform::make<UIViewController>();
  std::shared_ptr<testing::RecordingPanelDelegate> recorder = std::make_shared<testing::RecordingPanelDelegate>();
  std::shared_ptr<SheetPanelController> panel = platform::make<SheetPanelController>(recorder);
};

TEST_F(SheetPanelMotionTest, ASheetTouchedWhileItIsShownStaysWhereTheFingerCaughtIt) {
  const struct {
    const char* name;
    bool presented;
    bool interruptible;
  } cases[] = {{"put into a window", false, true},
               {"presented", true, true},
               {"shown by an animator that cannot be interrupted", false, false}};
  for (const auto& row : cases) {
    recorder->presentingAnimator = makeDefaultTransitionAnimator({0, 0});
    recorder->presentingAnimator->setInterruptible(row.interruptible);
    panel = platform::make<SheetPanelController>(recorder);
    if (row.presented) {
      root->present(panel, true, nullptr);
    } else {
      putIntoWindow();
      panel->show(true);
    }
    // 0.08 s into the spring toward half (428.67) the sheet is still low, near 594.
    clock.advance(0.08);
    const CGFloat caught = shownTop();
    ASSERT_GT(caught, 550) << row.name;

    testing::TouchDriver finger(window);
    finger.touchDown({200, 750});
    EXPECT_NEAR(surfaceTop(), caught, pixel) << row.name;
    window->layoutIfNeeded();
    EXPECT_NEAR(surfaceTop(), caught, pixel) << row.name;

    finger.move({200, 760});  // the first change starts the drag where the sheet is
    finger.move({200, 790});
    EXPECT_NEAR(surfaceTop(), caught + 30, pixel) << row.name;
    // Let go still, past midway from half (428.67) to tip (741).
    finger.lift(CGPoint{0, 0});
    settle();
    EXPECT_EQ(panel->state(), State::Tip()) << row.name;
    EXPECT_NEAR(surfaceTop(), 741, 0.01) << row.name;
    if (row.presented) {
      panel->dismiss(false, nullptr);
    } else {
      panel->view()->removeFromSuperview();
    }
    settle();
  }
}

TEST_F(SheetPanelMotionTest, ASheetTouchedOnItsWayToHiddenStillEndsThere) {
  // A layout whose hidden state peeks 69 above the view's bottom (at 775),
  // so that the hiding sheet is under the finger.
  const auto guide = SheetPanelLayoutReferenceGuide::superview;
  recorder->layout = std::make_shared<testing::TestLayout>(
      SheetPanelPosition::bottom, State::Half(),
      SheetPanelAnchors{
          {State::Half(), SheetPanelLayoutAnchor::fractionalInset(0.5, SheetPanelReferenceEdge::bottom, guide)},
          {State::Hidden(), SheetPanelLayoutAnchor::absoluteInset(69, SheetPanelReferenceEdge::bottom, guide)}});
  panel = platform::make<SheetPanelController>(recorder);
  putIntoWindow();
  panel->show(false);
  panel->hide(true);
  clock.advance(0.05);
  ASSERT_LT(shownTop(), 760) << "still on its way";

  testing::TouchDriver finger(window);
  finger.tap({200, 800});
  settle();
  EXPECT_EQ(panel->state(), State::Hidden());
  EXPECT_NEAR(surfaceTop(), 775, 0.01);
}

TEST_F(SheetPanelMotionTest, ALocationSetAtRestOutlastsTheNextLayoutPass) {
  for (const Position position : {Position::top, Position::left, Position::bottom, Position::right}) {
    const std::string name = testing::nameOf(position);
    recorder->layout = testing::threeStateLayout(position);
    panel = platform::make<SheetPanelController>(recorder);
    putIntoWindow();
    panel->show(false);
    window->layoutIfNeeded();
    // Half lies at 422 on a top or bottom panel's axis, at 195 on a left or right one's.
    const CGFloat put = testing::onAxis(panel->surfaceLocationFor(State::Half()), position) - 50;
    panel->setSurfaceLocation(testing::alongAxis(put, position));
    window->layoutIfNeeded();
    EXPECT_EQ(testing::onAxis(panel->surfaceLocation(), position), put) << name;
    EXPECT_NEAR(testing::movingEdge(panel->surfaceView()->frame(), position), put, pixel) << name;

    // The spring back starts from where the sheet was put: its first frame
    // covers b / d = 0.043048 of the 50 points (CoreDragTest works the step out).
    panel->moveToState(State::Half(), true);
    clock.advance(1.5 * testing::TouchDriver::frame);
    EXPECT_NEAR(testing::onAxis(panel->surfaceLocation(), position), put + 50 * 0.043048, 1e-4) << name;
    settle();
    EXPECT_NEAR(testing::movingEdge(panel->surfaceView()->frame(), position), put + 50, pixel) << name;
    panel->view()->removeFromSuperview();
  }
}

TEST_F(SheetPanelMotionTest, TurningTheWindowKeepsTheShownPanelOnItsStateForTheNewSize) {
  const struct {
    const char* name;
    std::shared_ptr<State> state;
    bool moving;
    CGFloat top;
  } cases[] = {
      // Landscape, safe area 21 at the bottom: half at 369 − 369 / 2 = 184.5, laid out at 184.67.
      {"at rest at half", State::Half(), false, 554.0 / 3},
      {"springing to full", State::Full(), true, 18},
  };
  for (const auto& row : cases) {
    panel = platform::make<SheetPanelController>(recorder);
    window->setSafeAreaInsets({47, 0, 34, 0});
    window->transitionToSize({390, 844});
    panel->addPanelToParent(root, -1, false);
    panel->moveToState(row.state, row.moving);
    clock.advance(0.1);

    window->setSafeAreaInsets({0, 47, 21, 47});
    window->transitionToSize({844, 390});
    settle();
    EXPECT_EQ(panel->state(), row.state) << row.name;
    EXPECT_NEAR(surfaceTop(), row.top, 0.01) << row.name;
    // Static mode: the sheet reaches from full (18 below the safe area's top) to the view's bottom.
    EXPECT_NEAR(panel->surfaceView()->frame().height(), 390 - 18, 0.01) << row.name;
    panel->removePanelFromParent(false);
  }
}

TEST_F(SheetPanelMotionTest, ALayoutChangedMidMotionSettlesInTheNewLayout) {
  const struct {
    const char* name;
    std::function<void(SheetPanelController&)> start;
    std::shared_ptr<State> settles;
    CGFloat top;
  } cases[] = {
      {"while shown", [](SheetPanelController& shown) { shown.show(true); }, State::Half(), 544},
      {"while springing",
       [](SheetPanelController& shown) {
         shown.show(false);
         shown.moveToState(State::Full(), true);
       },
       State::Full(), 100},
  };
  for (const auto& row : cases) {
    recorder->layout = nullptr;
    panel = platform::make<SheetPanelController>(recorder);
    putIntoWindow();
    row.start(*panel);
    clock.advance(0.08);
    recorder->layout = otherBottomLayout();
    panel->invalidateLayout();
    settle();
    EXPECT_EQ(panel->state(), row.settles) << row.name;
    EXPECT_FALSE(panel->isAttracting()) << row.name;
    EXPECT_NEAR(surfaceTop(), row.top, pixel) << row.name;
    panel->view()->removeFromSuperview();
  }
}

}  // namespace
}  // namespace morvik
