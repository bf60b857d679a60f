/*
 * Drives a bottom panel's Core with a scripted finger and a stepped clock to check dragging. It
 * covers how the surface follows the finger, which state a release settles in from its position
 * and speed, and when a fling or backdrop tap removes the panel and with what vector. It also
 * covers how a touch catches a moving surface and how the pan shares touches with a content scroll
 * view and other recognizers. Each case starts from show, which builds a fresh TestPanelController
 * at a state, clears its recorded calls and binds a new finger. grab puts the pan past its start,
 * location reads the adapter's surface position, and runUntilAtRest steps the clock until nothing
 * moves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "panel/behavior/SheetPanelDefaultBehavior.h"
#include "panel/interaction/Core.h"
#include "panel/layout/SheetPanelBottomLayout.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "platform/uikit/lists/UITableView.h"
#include "tests/panel/support/TestPanelController.h"
#include "tests/support/FatalErrorTrap.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/ScopedScreen.h"
#include "tests/support/TouchDriver.h"

namespace morvik {
namespace {

using platform::CGFloat;
using platform::CGPoint;
using platform::UIEdgeInsets;
using testing::TestPanelController;
using testing::TouchDriver;
using State = SheetPanelState;

// A bottom panel on a window 800 tall without a safe area (full at 18,
// half at 400, tip at 731, hidden at 900), at 3 pixels a point, dragged by a
// scripted finger.
class CoreDragTest : public testing::MainLoopTest {
protected:
  // Every test starts with the surface at Half, at 400.
  CoreDragTest() { show(State::Half()); }

  void show(const std::shared_ptr<State>& state) {
    // A 390 by 800 window with a zero safe area and the default bottom layout gives the positions
    // named above.
    panel = platform::make<TestPanelController>(platform::CGSize{390, 800}, UIEdgeInsets::zero(),
                                                std::make_shared<SheetPanelBottomLayout>());
    panel->show(state);
    // Runs the work the show queued, so its calls can be cleared before the test's own.
    clock.runReady();
    panel->recorder()->calls.clear();
    // A new finger each time, bound to this panel's window, since show replaces the panel.
    finger = std::make_unique<TouchDriver>(panel->window());
  }

  // Down at y 600 and past the pan's start, so the surface follows from the
  // next move on: its edge then moves with the finger from where it was.
  void grab(CGFloat y = 600) {
    finger->touchDown({200, y});
    // With the default y of 600, the edge stays at 400 after grab and then moves one point for
    // every point the finger goes past 620.
    finger->move({200, y + 10});
    finger->move({200, y + 20});
  }

  // The adapter's unrounded location, unlike the laid-out frame, which lands on a pixel.
  CGFloat location() { return core().layoutAdapter().surfaceLocation().y; }
  Core& core() { return *panel->core(); }
  void runUntilAtRest() {
    // Steps the clock until neither attraction nor a transition animator remains, with 5 as the
    // limit.
    clock.runUntil([&] { return !core().isAttracting() && !core().transitionAnimator(); }, 5);
  }

  testing::ScopedScreen screen{platform::UIDeviceProfile::phone390x844()};
  std::shared_ptr<TestPanelController> panel;
  std::unique_ptr<TouchDriver> finger;
};

TEST_F(CoreDragTest, TheSurfaceFollowsTheFingerAndSettlesWhereTheReleaseProjects) {
  grab();
  EXPECT_TRUE(core().interactionInProgress());
  EXPECT_EQ(location(), 400);
  finger->move({200, 700});
  // 700 is 80 past 620, so 400 + 80 = 480.
  EXPECT_EQ(location(), 480);
  EXPECT_GT(panel->recorder()->moves, 0);
  // A downward release at 1500 settles at tip. Attraction starts at once, and the state already
  // reads tip before the surface arrives.
  finger->lift(CGPoint{0, 1500});
  EXPECT_FALSE(core().interactionInProgress());
  EXPECT_TRUE(core().isAttracting());
  EXPECT_EQ(core().state(), State::Tip());
  runUntilAtRest();
  EXPECT_EQ(core().surfaceView()->frame().minY(), 731);
  // shouldBeginDragging is asked twice before the drag begins, then the release and attraction
  // calls follow in this order.
  EXPECT_EQ(panel->recorder()->calls,
            (std::vector<std::string>{"shouldBeginDragging", "shouldBeginDragging", "willBeginDragging",
                                      "willEndDragging tip", "didEndDragging attracting", "willBeginAttracting tip",
                                      "didChangeState tip", "didEndAttracting"}));
}

TEST_F(CoreDragTest, AReleaseWithoutSpeedExactlyMidwayStaysAndOnePixelFurtherSwitches) {
  const struct {
    CGFloat releasedAt;
    std::shared_ptr<State> settles;
  } cases[] = {
      {209, State::Half()}, {209 - 1.0 / 3, State::Full()}, {565.5, State::Half()}, {565.5 + 1.0 / 3, State::Tip()}};
  for (const auto& row : cases) {
    show(State::Half());
    grab();
    // Because the surface follows past 620, moving to 620 + (releasedAt − 400) puts it exactly at
    // releasedAt; for example, 209 needs y 429.
    finger->move({200, 620 + row.releasedAt - 400});
    ASSERT_DOUBLE_EQ(location(), row.releasedAt);
    finger->lift(CGPoint{0, 0});
    runUntilAtRest();
    EXPECT_EQ(core().state(), row.settles) << row.releasedAt;
  }
}

TEST_F(CoreDragTest, AFlingTowardTheHiddenEdgeRemovesThePanel) {
  // Released at 420, 480 from the hidden position: 5.5 distances a second is 2640 points.
  const struct {
    const char* name;
    bool enabled;
    CGFloat speed;
    std::optional<bool> delegateSays;
    int removals;
  } cases[] = {
      {"5.5", true, 2640, std::nullopt, 1},          {"5.4", true, 2592, std::nullopt, 0},
      {"disabled", false, 10000, std::nullopt, 0},   {"the delegate keeps it", true, 10000, false, 0},
      {"the delegate removes it", true, 0, true, 1},
  };
  for (const auto& row : cases) {
    show(State::Half());
    core().setRemovalInteractionEnabled(row.enabled);
    panel->recorder()->shouldRemoveAnswer = row.delegateSays;
    grab();
    // 640 is 20 past 620, so the release happens at 420.
    finger->move({200, 640});
    finger->lift(CGPoint{0, row.speed});
    EXPECT_EQ(panel->removals, row.removals) << row.name;
    if (row.delegateSays) {
      // The delegate is handed the release speed divided by the 480-point distance to hidden.
      EXPECT_EQ(panel->recorder()->askedToRemoveWith, (platform::CGVector{0, row.speed / 480})) << row.name;
    }
    runUntilAtRest();
  }
}

TEST_F(CoreDragTest, TheReleaseThatDidNotRemoveIsSpentByTheNextRemoval) {
  core().setRemovalInteractionEnabled(true);
  panel->recorder()->shouldRemoveAnswer = false;
  grab();
  finger->move({200, 640});
  finger->lift(CGPoint{0, -960});  // −2 distances a second
  runUntilAtRest();
  // The first hide after the refused release reports a vector from that release, while the later
  // hide reports zero, so the stored vector is spent once.
  core().move(core().state(), State::Hidden(), true);
  runUntilAtRest();
  core().move(State::Hidden(), State::Half(), true);
  runUntilAtRest();
  core().move(State::Half(), State::Hidden(), true);
  runUntilAtRest();
  EXPECT_EQ(panel->dismissalVelocities, (std::vector<platform::CGVector>{{0, 2}, {0, 0}}));
}

TEST_F(CoreDragTest, ABackdropTapRemovesWithoutSpeed) {
  core().setRemovalInteractionEnabled(true);
  panel->recorder()->shouldRemoveAnswer = false;
  grab();
  finger->move({200, 640});
  finger->lift(CGPoint{0, 100});  // back to half
  runUntilAtRest();
  // A release at 100 with removal refused leaves 100 / 480 stored as the removal vector.
  ASSERT_EQ(core().removalVector(), (platform::CGVector{0, 100.0 / 480}));
  // Dimmed, so the backdrop takes touches, above the surface.
  core().move(State::Half(), State::Full(), false);
  // The dimming tap recognizer is enabled by hand; the tap at y 10 lands on the backdrop above the
  // surface's top at 18.
  core().backdropView()->dismissalTapGestureRecognizer()->setEnabled(true);
  finger->tap({200, 10});
  EXPECT_EQ(panel->removals, 1);
  // The tap removes without passing on the stored vector and clears it.
  EXPECT_EQ(core().removalVector(), platform::CGVector::zero());
}

TEST_F(CoreDragTest, TheDelegateMayRefuseADragOrRewriteWhereItSettles) {
  // With the drag refused, the finger's moves leave the surface at 400 and no drag in progress.
  panel->recorder()->shouldBeginDragging = false;
  grab();
  finger->move({200, 500});
  finger->lift(CGPoint{0, 0});
  EXPECT_FALSE(core().interactionInProgress());
  EXPECT_EQ(core().surfaceView()->frame().minY(), 400);

  panel->recorder()->shouldBeginDragging = std::nullopt;
  // The drag is now allowed, but the delegate rewrites the target, so a still release at 420,
  // which would settle at half, ends at full.
  panel->recorder()->rewrittenTarget = State::Full();
  grab();
  finger->move({200, 640});
  finger->lift(CGPoint{0, 0});
  runUntilAtRest();
  EXPECT_EQ(core().state(), State::Full());
  EXPECT_EQ(core().surfaceView()->frame().minY(), 18);
}

TEST_F(CoreDragTest, ATouchCatchesTheMovingSurfaceWithoutWaitingForMovement) {
  // An animated move toward full, left to run for 0.1 s so the surface is moving when touched.
  core().move(State::Half(), State::Full(), true);
  clock.advance(0.1);
  ASSERT_TRUE(core().isAttracting());
  panel->recorder()->shouldBeginDragging = false;  // not asked while the surface moves
  finger->touchDown({200, 600});
  // Touching down alone begins the pan and stops the attraction, and the pan's initial location is
  // the touch point in the surface's coordinates.
  EXPECT_EQ(core().panGestureRecognizer()->state(), platform::UIGestureRecognizerState::began);
  EXPECT_FALSE(core().isAttracting());
  EXPECT_EQ(core().panGestureRecognizer()->initialLocation(),
            core().surfaceView()->convertFrom(CGPoint{200, 600}, nullptr));
  finger->lift();
}

TEST_F(CoreDragTest, ATouchCatchesTheSpringWhereItHasBroughtTheSurfaceAndTheDragGoesOnFromThere) {
  // Half (400) to full (18) with ω = 2π / 0.4, ζ = 1 and frames of h = 1/60:
  // a = 1 + 2ωh = 1.52360, b = ω²h² = 0.068539, d = a + b = 1.59214, and each
  // frame x' = (x·a + v·h + 18·b) / d, v' = (v + ω²h·(18 − x')) / d:
  // 383.5555 (v −944.19), 357.9350 (v −1471.05), 327.9022.
  core().move(State::Half(), State::Full(), true);
  // 3.5 frames let three whole frame steps run, so the surface sits at the third value above.
  clock.advance(3.5 * TouchDriver::frame);
  finger->touchDown({200, 600});
  EXPECT_FALSE(core().isAttracting());
  EXPECT_NEAR(location(), 327.9022, 1e-4);
  panel->window()->layoutIfNeeded();
  EXPECT_NEAR(core().surfaceView()->frame().minY(), 327.9022, 1.0 / 3);  // laid out to a pixel

  finger->move({200, 610});  // the first change starts the drag where the surface is
  finger->move({200, 650});
  // The 40 points from 610 to 650 add to where the spring left the surface.
  EXPECT_NEAR(location(), 327.9022 + 40, 1.0 / 3);
  finger->lift(CGPoint{0, 0});
  runUntilAtRest();
  EXPECT_EQ(core().state(), State::Half());  // 368 is nearer half than full
}

TEST_F(CoreDragTest, AProgrammaticMoveHearsTheCancelledDragFirst) {
  grab();
  finger->move({200, 640});
  // A programmatic move during a drag cancels the drag first, so willEndDragging precedes the
  // state change; being unanimated, it leaves no attraction and puts the surface at 18.
  core().move(State::Half(), State::Full(), false);
  const auto& calls = panel->recorder()->calls;
  const auto ended = std::find_if(calls.begin(), calls.end(),
                                  [](const std::string& call) { return call.starts_with("willEndDragging"); });
  const auto changed = std::find(calls.begin(), calls.end(), "didChangeState full");
  ASSERT_NE(ended, calls.end());
  EXPECT_LT(ended, changed);
  EXPECT_FALSE(core().interactionInProgress());
  EXPECT_FALSE(core().isAttracting());
  EXPECT_EQ(core().state(), State::Full());
  EXPECT_EQ(core().surfaceView()->frame().minY(), 18);
  // Lifting the finger afterward does not pull the panel back from full.
  finger->lift();
  EXPECT_EQ(core().state(), State::Full());
}

// A fully expanded panel whose content is a scroll view 2000 tall, scrolled
// 100 down.
class CoreScrollHandOffTest : public CoreDragTest {
protected:
  // Shows the panel at full (18), then makes a 2000-tall scroll view both the static content and
  // the tracked scroll view, laid out before the 100 offset is applied.
  void showScrolling(const std::shared_ptr<platform::UIScrollView>& content) {
    show(State::Full());
    scrollView = content;
    scrollView->setContentSize({390, 2000});
    core().surfaceView()->setContentView(scrollView, SheetPanelContentMode::staticMode);
    core().setScrollView(scrollView);
    panel->window()->layoutIfNeeded();
    scrollView->setContentOffset({0, 100});
  }

  std::shared_ptr<platform::UIScrollView> scrollView;
};

TEST_F(CoreScrollHandOffTest, TheScrollViewKeepsTheTouchWhileItCanScrollUpThenThePanelTakesIt) {
  showScrolling(platform::make<platform::UIScrollView>());
  finger->touchDown({200, 300});
  for (CGFloat y = 310; y <= 380; y += 10) {
    finger->move({200, y}, CGPoint{0, 600});
  }
  // 80 down: the content has scrolled 80 of its 100, the panel has not moved.
  EXPECT_EQ(scrollView->contentOffset().y, 20);
  EXPECT_EQ(location(), 18);
  EXPECT_FALSE(core().interactionInProgress());
  // The next 20 points use up the remaining offset, after which the panel takes the drag and the
  // surface leaves full.
  for (CGFloat y = 390; y <= 500; y += 10) {
    finger->move({200, y}, CGPoint{0, 600});
  }
  EXPECT_EQ(scrollView->contentOffset().y, 0);
  EXPECT_GT(location(), 18);
  EXPECT_TRUE(core().interactionInProgress());
  finger->lift(CGPoint{0, 0});
  runUntilAtRest();
}

TEST_F(CoreScrollHandOffTest, AtTheTopThePanelTakesADownwardDragUnlessTheContentIsBusy) {
  const struct {
    const char* name;
    std::function<std::shared_ptr<platform::UIScrollView>()> make;
    bool decelerating;
    bool panelTakesIt;
  } cases[] = {
      {"a scroll view", [] { return platform::make<platform::UIScrollView>(); }, false, true},
      {"a decelerating scroll view", [] { return platform::make<platform::UIScrollView>(); }, true, false},
      {"a table", [] { return platform::make<platform::UITableView>(); }, false, true},
      {"a table in editing",
       [] {
         auto table = platform::make<platform::UITableView>();
         table->setEditing(true);
         return std::shared_ptr<platform::UIScrollView>(table);
       },
       false, false},
  };
  for (const auto& row : cases) {
    showScrolling(row.make());
    // The content starts at its top, so any downward drag could go to the panel.
    scrollView->setContentOffset({0, 0});
    finger->touchDown({200, 300});
    for (CGFloat y = 310; y <= 400; y += 10) {
      // Set before each move, so the scroll view reports deceleration whenever it is asked.
      scrollView->setDecelerating(row.decelerating);
      finger->move({200, y}, CGPoint{0, 600});
    }
    // Decelerating content and a table in editing keep the drag; in the other rows the panel takes
    // it and moves off full.
    EXPECT_EQ(core().interactionInProgress(), row.panelTakesIt) << row.name;
    EXPECT_EQ(location() > 18, row.panelTakesIt) << row.name;
    finger->lift(CGPoint{0, 0});
    runUntilAtRest();
  }
}

TEST_F(CoreScrollHandOffTest, ADragThatComesToRestShortOfFullLeavesTheContentLocked) {
  showScrolling(platform::make<platform::UIScrollView>());
  // Moved to half without animation; at half the content's bouncing is already off.
  core().move(State::Full(), State::Half(), false);
  ASSERT_FALSE(scrollView->bounces());
  grab(410);  // on the handle, where the surface's top is at 400
  finger->lift(CGPoint{0, 0});
  // Released still at half right after grab, the drag ends resting with no attraction, and the
  // content's bounce and vertical indicator stay off.
  EXPECT_EQ(panel->recorder()->calls.back(), "didEndDragging resting");
  EXPECT_EQ(core().state(), State::Half());
  EXPECT_FALSE(scrollView->bounces());
  EXPECT_FALSE(scrollView->showsVerticalScrollIndicator());
}

TEST_F(CoreScrollHandOffTest, ThePanelWaitsForTheScrollViewUntilItsContentIsPulled30PointsPastItsPin) {
  showScrolling(platform::make<platform::UIScrollView>());
  finger->touchDown({200, 300});
  auto& pan = *core().panGestureRecognizer();
  // The panel's pan waits on the scroll view's pan only while the content is pulled at least 30
  // points above its top: −30 waits, while −29 and 0 do not.
  for (const auto& [pulled, waits] : std::vector<std::pair<CGFloat, bool>>{{-30, true}, {-29, false}, {0, false}}) {
    scrollView->setContentOffset({0, pulled});
    EXPECT_EQ(core().gestureRecognizerShouldRequireFailure(pan, *scrollView->panGestureRecognizer()), waits) << pulled;
  }
  finger->lift();
}

TEST_F(CoreDragTest, OtherGesturesRunAlongsideOnlyWhereThePanelLetsThem) {
  auto& pan = *core().panGestureRecognizer();
  const auto tap = platform::make<platform::UITapGestureRecognizer>();
  const auto otherPan = platform::make<platform::UIPanGestureRecognizer>();
  const auto otherPanel = platform::make<SheetPanelPanGestureRecognizer>();
  const auto sheetDismiss = platform::make<platform::UITapGestureRecognizer>();
  // Carries the name of the system sheet's background-dismiss recognizer, which the pan's delegate
  // treats differently from a plain tap.
  sheetDismiss->setName("_UISheetInteractionBackgroundDismissRecognizer");

  finger->touchDown({200, 600});                                                      // on the surface, off its handle
  EXPECT_EQ(core().gestureRecognizerShouldRecognizeSimultaneously(pan, *tap), true);  // at rest
  EXPECT_EQ(core().gestureRecognizerShouldRecognizeSimultaneously(pan, *otherPanel), true);
  // Off the handle, a plain pan does not run alongside; the panel's pan waits for it to fail
  // instead.
  EXPECT_EQ(core().gestureRecognizerShouldRecognizeSimultaneously(pan, *otherPan), false);
  EXPECT_EQ(core().gestureRecognizerShouldRequireFailure(pan, *otherPan), true);
  EXPECT_EQ(core().gestureRecognizerShouldRequireFailure(pan, *tap), false);
  EXPECT_EQ(core().gestureRecognizerShouldBeRequiredToFail(pan, *sheetDismiss), true);
  EXPECT_EQ(core().gestureRecognizerShouldBeRequiredToFail(pan, *tap), false);
  finger->move({200, 610});
  finger->move({200, 620});
  finger->move({200, 650});
  EXPECT_EQ(core().gestureRecognizerShouldRecognizeSimultaneously(pan, *tap), false);  // dragged off its state
  finger->lift(CGPoint{0, 0});
  runUntilAtRest();

  finger->touchDown({200, 410});  // on the handle
  // On the handle the answers flip: a plain pan runs alongside and need not fail first, and a tap
  // must wait for the panel's pan to fail.
  EXPECT_EQ(core().gestureRecognizerShouldRecognizeSimultaneously(pan, *otherPan), true);
  EXPECT_EQ(core().gestureRecognizerShouldRequireFailure(pan, *otherPan), false);
  EXPECT_EQ(core().gestureRecognizerShouldBeRequiredToFail(pan, *tap), true);
  EXPECT_EQ(core().gestureRecognizerShouldRequireFailure(*otherPan, *tap), false);  // not its own pan
  finger->lift();
}

TEST_F(CoreDragTest, ItsPanAcceptsOnlyItsRouterAsDelegate) {
  auto& pan = *core().panGestureRecognizer();
  // The router installed at setup; neither the core itself nor null may replace it.
  const auto router = pan.delegate();
  for (const auto& other : {std::shared_ptr<platform::UIGestureRecognizerDelegate>(panel->core()),
                            std::shared_ptr<platform::UIGestureRecognizerDelegate>()}) {
    // Under the trap the raise reaches this code as NSExceptionRaised, so the test can check its
    // name and reason.
    testing::FatalErrorTrap trap;
    try {
      pan.setDelegate(other);
      ADD_FAILURE() << "accepted";
    } catch (const testing::NSExceptionRaised& raised) {
      EXPECT_EQ(raised.exception.name, "NSInvalidArgumentException");
      EXPECT_EQ(raised.exception.reason,
                "SheetPanelController's built-in pan gesture recognizer must have its controller as its delegate. "
                "Use 'delegateProxy' property.");
    }
    EXPECT_EQ(pan.delegate(), router);
  }
}

// Answers only whether a gesture may begin.
class BeginOnlyProxy : public platform::UIGestureRecognizerDelegate {
public:
  // Counts every call and always refuses. It implements nothing else, so other questions fall to
  // the panel.
  std::optional<bool> gestureRecognizerShouldBegin(platform::UIGestureRecognizer&) override {
    ++asked;
    return false;
  }
  int asked = 0;
};

TEST_F(CoreDragTest, TheProxyAnswersWhatItImplementsAndThePanelTheRest) {
  auto& pan = *core().panGestureRecognizer();
  auto proxy = std::make_shared<BeginOnlyProxy>();
  // The proxy is reached through the router; pan.delegate() still returns the router.
  pan.setDelegateProxy(proxy);
  const auto router = pan.delegate();
  const auto other = platform::make<SheetPanelPanGestureRecognizer>();
  EXPECT_EQ(router->gestureRecognizerShouldBegin(pan), false);
  EXPECT_EQ(proxy->asked, 1);
  // The proxy does not answer simultaneous recognition, so the panel's own answer, true, comes
  // back for another panel's pan.
  EXPECT_EQ(router->gestureRecognizerShouldRecognizeSimultaneously(pan, *other), true);

  // A proxy that went is passed by: the panel does not answer whether to begin.
  proxy.reset();
  EXPECT_EQ(router->gestureRecognizerShouldBegin(pan), std::nullopt);
  grab();
  // With the proxy gone, the drag begins as usual.
  EXPECT_TRUE(core().interactionInProgress());
  finger->lift();
}

}  // namespace
}  // namespace morvik
