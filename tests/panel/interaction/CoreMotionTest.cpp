/*
 * Drives Core's moves between the states of a bottom panel on a test clock and checks state,
 * recorder calls, surface top, backdrop alpha and completion counts. Unanimated moves land at
 * once, animated moves between visible states go through a spring move animator, and moves to or
 * from hidden go through the transition animator. A second fixture hands Core a scroll view and
 * checks what locking and unlocking do to its bouncing, indicator and directional lock. Each test
 * starts from the panel made at construction, and the clock must be run before an animated move
 * settles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "panel/interaction/Core.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "panel/layout/SheetPanelLayoutAnchor.h"
#include "tests/panel/support/TestLayout.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::UIEdgeInsets;
using testing::TestPanelController;
using State = SheetPanelState;
using Calls = std::vector<std::string>;

// A bottom panel on a view 800 tall without a safe area: full at 18, half
// at 400, tip at 731, hidden at 900; the surface is 782 tall.
class CoreMotionTest : public testing::MainLoopTest {
protected:
  // Activates the layout right after building, so frames can be read as soon as a move returns
  // without running the clock first.
  std::shared_ptr<TestPanelController> makePanel(
      std::shared_ptr<SheetPanelLayout> layout = std::make_shared<SheetPanelBottomLayout>()) {
    auto made =
        platform::make<TestPanelController>(platform::CGSize{390, 800}, UIEdgeInsets::zero(), std::move(layout));
    made->core()->activateLayout(true, SheetPanelContentInsetAdjustmentBehavior::always);
    return made;
  }

  CGFloat surfaceTop() const { return panel->core()->surfaceView()->frame().minY(); }
  Core& core() { return *panel->core(); }
  Calls& calls() { return panel->recorder()->calls; }
  // Stops once no attraction is under way and no transition animator is left; the second argument
  // bounds the run.
  void runUntilAtRest() {
    clock.runUntil([&] { return !core().isAttracting() && !core().transitionAnimator(); }, 5);
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  // Built when the fixture is constructed; tests that need another layout replace it, which also
  // gives them an empty recorder.
  std::shared_ptr<TestPanelController> panel = makePanel();
};

TEST_F(CoreMotionTest, AMoveWithoutAnimationChangesTheStateOnceAndSetsTheBackdrop) {
  // Anchors full and half only, so the third case reaches full on this layout and still expects
  // the same 0.3 alpha as the bottom layout.
  const auto fullOnly = std::make_shared<testing::TestLayout>(
      SheetPanelPosition::bottom, State::Full(),
      SheetPanelAnchors{
          {State::Full(), SheetPanelLayoutAnchor::absoluteInset(18, SheetPanelReferenceEdge::top,
                                                                SheetPanelLayoutReferenceGuide::superview)},
          {State::Half(), SheetPanelLayoutAnchor::fractionalInset(0.5, SheetPanelReferenceEdge::bottom,
                                                                  SheetPanelLayoutReferenceGuide::superview)}});
  const struct {
    const char* name;
    std::shared_ptr<SheetPanelLayout> layout;
    std::shared_ptr<State> to;
    CGFloat top, alpha;
  } cases[] = {
      {"half", std::make_shared<SheetPanelBottomLayout>(), State::Half(), 400, 0},
      {"full by the layout's alpha", std::make_shared<SheetPanelBottomLayout>(), State::Full(), 18, 0.3},
      {"full by the default alpha", fullOnly, State::Full(), 18, 0.3},
  };
  for (const auto& row : cases) {
    // A fresh panel per row, so each move starts from hidden and the recorded calls hold only this
    // move's.
    panel = makePanel(row.layout);
    int completions = 0;
    core().move(State::Hidden(), row.to, false, [&] { ++completions; });
    // An unanimated move records just one state change, with no attraction calls around it.
    EXPECT_EQ(calls(), Calls{"didChangeState " + row.to->description()}) << row.name;
    EXPECT_EQ(core().state(), row.to) << row.name;
    EXPECT_EQ(surfaceTop(), row.top) << row.name;
    EXPECT_FLOAT_EQ(core().backdropView()->alpha(), row.alpha) << row.name;
    EXPECT_EQ(completions, 1) << row.name;
    EXPECT_GE(panel->recorder()->moves, 1) << row.name;
  }
}

TEST_F(CoreMotionTest, AnAnimatedMoveBetweenVisibleStatesAttractsWithTheSpring) {
  // Reaches half without animation, then clears the calls so only the animated move's calls are
  // compared.
  core().move(State::Hidden(), State::Half(), false);
  calls().clear();
  int completions = 0;
  core().move(State::Half(), State::Full(), true, [&] { ++completions; });
  EXPECT_EQ(calls(), (Calls{"willBeginAttracting full", "didChangeState full"}));
  EXPECT_TRUE(core().isAttracting());
  ASSERT_TRUE(core().moveAnimator());
  // For a spring, ω = 2π / T, so 0.4 is the period: 2π / 0.4 ≈ 15.7.
  EXPECT_DOUBLE_EQ(core().moveAnimator()->omega(), 2 * M_PI / 0.4);

  // A tenth of a second in, the surface sits strictly between full (18) and half (400), the
  // backdrop is partway to 0.3, and the completion has not yet run.
  clock.advance(0.1);
  EXPECT_GT(surfaceTop(), 18);
  EXPECT_LT(surfaceTop(), 400);
  EXPECT_GT(core().backdropView()->alpha(), 0);
  EXPECT_LT(core().backdropView()->alpha(), 0.3);
  EXPECT_EQ(completions, 0);

  runUntilAtRest();
  EXPECT_EQ(calls().back(), "didEndAttracting");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(surfaceTop(), 18);
  EXPECT_FLOAT_EQ(core().backdropView()->alpha(), 0.3);
  EXPECT_EQ(core().layoutAdapter().attractionConstraint(), nullptr);
}

TEST_F(CoreMotionTest, TheBackdropFadesWithTheSurfaceBetweenStates) {
  // Midway between full (18) and half (400) is 209, which gives half of full's 0.3 whichever way
  // the surface moves. Below half (600) gives 0, and above full (−50) stays at 0.3.
  EXPECT_DOUBLE_EQ(core().backdropAlpha(209, -1), 0.15);
  EXPECT_DOUBLE_EQ(core().backdropAlpha(209, 1), 0.15);
  EXPECT_DOUBLE_EQ(core().backdropAlpha(600, 1), 0);
  EXPECT_DOUBLE_EQ(core().backdropAlpha(-50, -1), 0.3);
}

TEST_F(CoreMotionTest, MovesToAndFromHiddenRunTheOwnersAnimator) {
  int completions = 0;
  // A move out of hidden uses the transition animator, not the spring.
  core().move(State::Hidden(), State::Half(), true, [&] { ++completions; });
  ASSERT_TRUE(core().transitionAnimator());
  runUntilAtRest();
  EXPECT_EQ(core().state(), State::Half());
  EXPECT_EQ(surfaceTop(), 400);
  EXPECT_EQ(completions, 1);

  core().move(State::Half(), State::Hidden(), true);
  runUntilAtRest();
  EXPECT_EQ(core().state(), State::Hidden());
  EXPECT_EQ(surfaceTop(), 900);
  // A hide made by a call, not a fling, reports one zero dismissal velocity.
  EXPECT_EQ(panel->dismissalVelocities, std::vector<platform::CGVector>{platform::CGVector::zero()});
}

TEST_F(CoreMotionTest, ASuspendedPanelLeavesItsTransitionToItsTaker) {
  // While suspended, the transition animator is created but left stopped, and a second later the
  // state is still hidden.
  core().setSuspended(true);
  core().move(State::Hidden(), State::Half(), true);
  ASSERT_TRUE(core().transitionAnimator());
  EXPECT_FALSE(core().transitionAnimator()->isRunning());
  clock.advance(1);
  EXPECT_EQ(core().state(), State::Hidden());
}

TEST_F(CoreMotionTest, AnInterruptedTransitionDoesNotClearTheOneThatFollows) {
  core().move(State::Hidden(), State::Half(), true);
  clock.advance(0.05);
  // Starts the hide 0.05 seconds into the show, interrupting it. runReady then runs whatever the
  // interrupted one scheduled, and the test checks that the second animator stays in place.
  core().move(State::Half(), State::Hidden(), true);
  const auto second = core().transitionAnimator();
  ASSERT_TRUE(second);
  clock.runReady();
  EXPECT_EQ(core().transitionAnimator(), second);
  runUntilAtRest();
  EXPECT_EQ(core().state(), State::Hidden());
}

TEST_F(CoreMotionTest, WithoutItsOwnerAMoveOnlyCompletes) {
  // Holds Core on its own, so it outlives the controller that owned it.
  const auto core = panel->core();
  panel.reset();
  int completions = 0;
  core->move(State::Hidden(), State::Half(), false, [&] { ++completions; });
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(core->state(), State::Hidden());
}

// A 300-tall scroll view with 100-tall content, so its content fits without scrolling, and with
// the vertical indicator initially on.
class CoreScrollLockTest : public CoreMotionTest {
protected:
  CoreScrollLockTest() {
    scrollView->setContentSize({390, 100});  // shorter than its bounds
    scrollView->setShowsVerticalScrollIndicator(true);
    core().setScrollView(scrollView);
  }

  std::shared_ptr<platform::UIScrollView> scrollView =
      platform::make<platform::UIScrollView>(platform::CGRect{{0, 0}, {390, 300}});
};

TEST_F(CoreScrollLockTest, AnUnlockRestoresWhatTheFirstLockSaw) {
  // The first lock records the values it finds (bouncing on, indicator on), and unlocking restores
  // them even though the second lock turned bouncing off.
  core().lockScrollView(false);  // short content: bouncing stays on
  EXPECT_TRUE(scrollView->bounces());
  EXPECT_FALSE(scrollView->showsVerticalScrollIndicator());
  core().lockScrollView(true);
  EXPECT_FALSE(scrollView->bounces());
  core().unlockScrollView();
  EXPECT_TRUE(scrollView->bounces());
  EXPECT_TRUE(scrollView->showsVerticalScrollIndicator());
  // Directional lock is off after the unlock.
  EXPECT_FALSE(scrollView->isDirectionalLockEnabled());
}

// When the only lock left bouncing on, unlocking leaves the hidden indicator and the directional
// lock as the lock set them.
TEST_F(CoreScrollLockTest, AnUnlockAfterALockThatLeftBouncingOnChangesNothing) {
  core().lockScrollView(false);
  core().unlockScrollView();
  EXPECT_FALSE(scrollView->showsVerticalScrollIndicator());
  EXPECT_TRUE(scrollView->isDirectionalLockEnabled());
}

// Values saved from the first scroll view's lock (bouncing on, indicator on) are written to the
// second one when it is let go, overriding its own false settings.
TEST_F(CoreScrollLockTest, AReplacedScrollViewKeepsTheFirstOnesValuesForTheUntracking) {
  core().lockScrollView(true);
  const auto second = platform::make<platform::UIScrollView>(platform::CGRect{{0, 0}, {390, 300}});
  second->setBounces(false);
  second->setShowsVerticalScrollIndicator(false);
  core().setScrollView(second);
  core().setScrollView(nullptr);
  EXPECT_TRUE(second->bounces());
  EXPECT_TRUE(second->showsVerticalScrollIndicator());
  EXPECT_FALSE(second->isDirectionalLockEnabled());
}

}  // namespace
}  // namespace morvik
