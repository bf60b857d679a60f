/*
 * Tests UIScrollView by driving touches into a window on a main-loop fixture whose clock is
 * advanced by hand. It covers the content offset as the bounds origin, dragging and flinging,
 * bounce and spring-back, the directional lock, when its pan may begin, and the adjusted content
 * inset per behaviour. It also covers the order in which the scroll view and other targets hear a
 * pan. A NotingDelegate appends each callback, with the rounded vertical offset, to a shared log,
 * and the tests compare that log whole.
 */
#include "platform/uikit/scroll/UIScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/TouchDriver.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

class NotingDelegate : public UIScrollViewDelegate {
public:
  // The log is held by reference; the fixture declares log before delegate, so it exists when
  // bound.
  explicit NotingDelegate(Log& log) : log_(log) {}
  void scrollViewDidScroll(UIScrollView& scrollView) override {
    log_.push_back("didScroll " + std::to_string(std::lround(scrollView.contentOffset().y)));
  }
  void scrollViewWillBeginDragging(UIScrollView&) override { log_.push_back("willBeginDragging"); }
  void scrollViewDidEndDragging(UIScrollView&, bool willDecelerate) override {
    log_.push_back(willDecelerate ? "didEndDragging, decelerating" : "didEndDragging");
  }
  void scrollViewDidEndDecelerating(UIScrollView&) override { log_.push_back("didEndDecelerating"); }

private:
  Log& log_;
};

// A 300 × 400 scroll view in the window, 1000 points of content.
class UIScrollViewTest : public morvik::testing::MainLoopTest {
protected:
  // Members are initialised before this body runs, so window, scrollView and delegate already
  // exist here.
  UIScrollViewTest() {
    window->setHidden(false);
    window->addSubview(scrollView);
    scrollView->setContentSize({300, 1000});
    scrollView->setDelegate(delegate);
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 300, 800});
  std::shared_ptr<UIScrollView> scrollView = make<UIScrollView>(CGRect{0, 0, 300, 400});
  Log log;
  std::shared_ptr<NotingDelegate> delegate = std::make_shared<NotingDelegate>(log);
  // Declared after window so it can be built from it; touches are given in window coordinates,
  // which match the scroll view's frame at (0, 0).
  morvik::testing::TouchDriver finger{window};
};

TEST_F(UIScrollViewTest, TheOffsetIsTheBoundsOriginAndFollowsTheFingerWithTheDelegateToldInOrder) {
  scrollView->setContentOffset({0, 20});
  EXPECT_EQ(scrollView->bounds().origin, (CGPoint{0, 20}));
  EXPECT_EQ(log, (Log{"didScroll 20"}));

  log.clear();
  finger.touchDown({150, 300});
  finger.move({150, 280});
  // The 20-point move starts the drag: willBeginDragging comes first, then the offset goes from 20
  // to 40. The move to 200 makes 100 points in all, so the offset reaches 20 + 100 = 120.
  EXPECT_TRUE(scrollView->isDragging());
  EXPECT_TRUE(scrollView->isTracking());
  finger.move({150, 200});
  // Lifting with zero velocity ends the drag without deceleration, hence the plain didEndDragging.
  finger.lift(CGPoint{0, 0});
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 120}));
  EXPECT_FALSE(scrollView->isDragging());
  EXPECT_EQ(log, (Log{"willBeginDragging", "didScroll 40", "didScroll 120", "didEndDragging"}));
}

// The offset is the bounds' origin however it is set: the delegate hears of
// each change once, and of a change of the size alone not at all.
TEST_F(UIScrollViewTest, SettingTheBoundsOriginScrollsAndTellsTheDelegate) {
  scrollView->setBounds({{0, 30}, scrollView->bounds().size});
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 30}));
  // The origin stays 30 and only the size changes. The frame change and the second offset of 30
  // also leave the origin as it was, so none of these three add a log entry.
  scrollView->setBounds({{0, 30}, {300, 350}});
  scrollView->setFrame({0, 0, 300, 420});
  scrollView->setContentOffset({0, 30});
  scrollView->setContentOffset({0, 55});
  EXPECT_EQ(log, (Log{"didScroll 30", "didScroll 55"}));
}

TEST_F(UIScrollViewTest, WithoutBounceTheOffsetStaysOnTheContentAndWithItSpringsBack) {
  // Without bounce the offset stays in 0–600, the 1000-point content height less the 400 shown.
  // Dragging down 200 stays at 0, and going from 100 up to -700 (800 points) stops at 600.
  scrollView->setBounces(false);
  finger.touchDown({150, 100});
  finger.move({150, 300});
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
  finger.move({150, 100});
  finger.move({150, -700});
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 600}));
  finger.lift(CGPoint{0, 0});

  scrollView->setBounces(true);
  scrollView->setContentOffset({0, 0});
  finger.touchDown({150, 100});
  finger.move({150, 160});
  // With bounce the offset follows the finger past the top: down 60 gives -60.
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, -60}));
  finger.lift(CGPoint{0, 0});
  EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0})) << "the model is back at once";
  EXPECT_LT(scrollView->layer()->presentation()->bounds().origin.y, 0) << "the presentation follows";
  // 0.3 s on the fixture clock lets the presentation layer's spring-back reach the model's 0.
  clock.advance(0.3);
  EXPECT_EQ(scrollView->layer()->presentation()->bounds().origin.y, 0);
}

TEST_F(UIScrollViewTest, ADirectionalLockKeepsADragOnTheAxisItStartedAlong) {
  scrollView->setContentSize({1000, 1000});
  for (const bool locked : {false, true}) {
    scrollView->setContentOffset({200, 200});
    scrollView->setDirectionalLockEnabled(locked);
    finger.touchDown({150, 300});
    // The first move is 10 across and 30 up, so the drag starts vertical. The next brings the
    // total to 50 and 50, giving 250 on both axes unlocked, and only y = 250 when locked.
    finger.move({140, 270});  // mostly up
    finger.move({100, 250});
    finger.lift(CGPoint{0, 0});
    EXPECT_EQ(scrollView->contentOffset(), locked ? (CGPoint{200, 250}) : (CGPoint{250, 250})) << locked;
  }
}

TEST_F(UIScrollViewTest, AFlingDeceleratesByTheRateAndTellsWhenItStops) {
  finger.touchDown({150, 300});
  finger.move({150, 250});
  log.clear();
  finger.lift(CGPoint{0, -1000});
  // 1000 pt/s × 0.998 / 0.002 / 1000 = 499 points further, within the content.
  EXPECT_NEAR(scrollView->contentOffset().y, 50 + 499, 1e-9);
  EXPECT_TRUE(scrollView->isDecelerating());
  // The drag leaves the offset at 50. The fling sets the model offset to its end, 549, at once, so
  // that scroll is logged right away while isDecelerating stays true.
  EXPECT_EQ(log, (Log{"didEndDragging, decelerating", "didScroll 549"}));
  // Four seconds on the clock lets the deceleration run out, and didEndDecelerating is its last
  // entry.
  clock.advance(4);
  EXPECT_FALSE(scrollView->isDecelerating());
  EXPECT_EQ(log.back(), "didEndDecelerating");
}

TEST_F(UIScrollViewTest, ItsPanBeginsOnlyWhenTheContentCanScrollOrBounce) {
  // Content of 300 × 400 matches the frame exactly, so there is nothing to scroll. The pan's
  // delegate refuses to begin and the recognizer fails.
  scrollView->setContentSize({300, 400});
  EXPECT_FALSE(scrollView->panGestureRecognizer()
                   ->delegate()
                   ->gestureRecognizerShouldBegin(*scrollView->panGestureRecognizer())
                   .value());
  finger.touchDown({150, 300});
  finger.move({150, 250});
  EXPECT_EQ(scrollView->panGestureRecognizer()->state(), UIGestureRecognizerState::failed);
  finger.lift();

  // Bouncing vertically is enough to let the pan begin even with nothing to scroll.
  scrollView->setAlwaysBounceVertical(true);
  finger.touchDown({150, 300});
  finger.move({150, 250});
  EXPECT_EQ(scrollView->panGestureRecognizer()->state(), UIGestureRecognizerState::began);
  finger.lift();

  // Turning scrolling off disables the pan recognizer itself.
  scrollView->setScrollEnabled(false);
  EXPECT_FALSE(scrollView->panGestureRecognizer()->isEnabled());
}

TEST_F(UIScrollViewTest, TheAdjustedInsetAddsTheSafeAreaByBehaviour) {
  window->setSafeAreaInsets({47, 5, 34, 7});
  scrollView->setFrame(window->bounds());
  window->layoutIfNeeded();
  scrollView->setContentInset({1, 2, 3, 4});
  using Behaviour = UIScrollViewContentInsetAdjustmentBehavior;
  // Safe-area insets of 47, 5, 34, 7 are added to the content inset 1, 2, 3, 4 where the behaviour
  // applies. always adds all four (48, 7, 37, 11). automatic and scrollableAxes add only along
  // axes that scroll: 1000 tall scrolls vertically, 900 wide horizontally, and 10 × 10 neither.
  const struct {
    Behaviour behaviour;
    CGSize content;
    UIEdgeInsets expected;
  } cases[] = {
      {Behaviour::never, {290, 1000}, {1, 2, 3, 4}},
      {Behaviour::always, {10, 10}, {48, 7, 37, 11}},
      {Behaviour::automatic, {290, 1000}, {48, 2, 37, 4}},  // 290 + 2 + 4 fits the 300 across
      {Behaviour::scrollableAxes, {290, 1000}, {48, 2, 37, 4}},
      {Behaviour::automatic, {900, 10}, {1, 7, 3, 11}},
      {Behaviour::automatic, {10, 10}, {1, 2, 3, 4}},
  };
  for (const auto& row : cases) {
    scrollView->setContentInsetAdjustmentBehavior(row.behaviour);
    scrollView->setContentSize(row.content);
    EXPECT_EQ(scrollView->adjustedContentInset(), row.expected)
        << static_cast<int>(row.behaviour) << " " << row.content.width << "×" << row.content.height;
  }
}

// Notes which recognizer's action it hears of, and what the scroll view shows then.
class Core : public NSObject, public UIGestureRecognizerDelegate {
public:
  Core(Log& log, const UIScrollView& scrollView) : log_(log), scrollView_(scrollView) {}
  void handle(UIGestureRecognizer& recognizer) {
    // Compares against the scroll view's own pan recognizer to tell it from the surface's, then
    // logs the offset at the moment the action runs.
    const bool scrollPan = &recognizer == scrollView_.panGestureRecognizer().get();
    log_.push_back(std::string(scrollPan ? "core (scroll pan)" : "core (surface pan)") + " at offset " +
                   std::to_string(static_cast<int>(scrollView_.contentOffset().y)));
  }
  // Returning true lets the surface pan recognize together with the scroll view's pan, so neither
  // blocks the other.
  std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer&,
                                                                     UIGestureRecognizer&) override {
    return true;
  }

private:
  Log& log_;
  const UIScrollView& scrollView_;
};

TEST_F(UIScrollViewTest, TheScrollViewMovesFirstThenTheCoreHearsItsPanThenTheSurfacePan) {
  const auto surface = make<UIView>(CGRect{0, 0, 300, 800});
  window->addSubview(surface);
  // Moving the scroll view under the surface puts the surface's pan on an ancestor of the touched
  // view.
  surface->addSubview(scrollView);
  const auto core = make<Core>(log, *scrollView);
  const auto surfacePan = make<UIPanGestureRecognizer>(core, &Core::handle);
  surfacePan->setDelegate(core);
  surface->addGestureRecognizer(surfacePan);
  scrollView->panGestureRecognizer()->addTarget(core, &Core::handle);
  // With no delegate, no didScroll entries reach the log, leaving only the action calls.
  scrollView->setDelegate(nullptr);

  finger.touchDown({150, 300});
  finger.move({150, 280});
  finger.lift(CGPoint{0, 0});
  // The move and the lift each produce one action per recognizer, scroll pan first, and both
  // already see the offset at 20.
  EXPECT_EQ(log, (Log{"core (scroll pan) at offset 20", "core (surface pan) at offset 20",
                      "core (scroll pan) at offset 20", "core (surface pan) at offset 20"}));
}

}  // namespace
}  // namespace platform
