/*
 * Checks block-based view animation on a test clock. The model value changes at once while the
 * layer's presentation follows the timing curve. Each block gets one completion on a later loop
 * turn with a finished flag, a delay holds the start value, and a new animation of a property
 * starts from the shown value. A view outside a window, or one leaving it, completes unfinished,
 * and endless completion loops are stopped by the main loop's turn limit. The fixture puts a
 * 100-point view into a 400-point window, and shownFrame and shownAlpha read the presentation
 * layer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/dispatch/MainLoop.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/animation/UIViewTransitionLog.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

class UIViewAnimationTest : public morvik::testing::MainLoopTest {
protected:
  UIViewAnimationTest() { window->addSubview(view); }

  CGRect shownFrame() const { return view->layer()->presentation()->frame(); }
  CGFloat shownAlpha() const { return view->layer()->presentation()->opacity(); }
  // Records each completion with its finished flag.
  std::function<void(bool)> noting(const std::string& name) {
    // Captures this, so the returned completion must not outlive the fixture; each entry is the
    // name plus its finished flag.
    return [this, name](bool finished) { completions.push_back(name + (finished ? " finished" : " unfinished")); };
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 400});
  std::shared_ptr<UIView> view = make<UIView>(CGRect{0, 0, 100, 100});
  std::vector<std::string> completions;
};

TEST_F(UIViewAnimationTest, TheModelChangesAtOnceThePresentationFollowsTheCurveAndOneCompletionEndsIt) {
  UIView::animate(
      1, 0, UIViewAnimationOptions::curveLinear(),
      [&] {
        view->setFrame({200, 100, 50, 50});
      },
      noting("move"));
  // The model frame is already the final value while the presentation still shows the start.
  EXPECT_EQ(view->frame(), (CGRect{200, 100, 50, 50}));
  EXPECT_EQ(shownFrame(), (CGRect{0, 0, 100, 100}));
  EXPECT_TRUE(completions.empty());

  clock.advance(0.5);
  // Linear at 0.5 s, every value is halfway: x 0→200 gives 100, y 0→100 gives 50, and size 100→50
  // gives 75.
  EXPECT_EQ(shownFrame(), (CGRect{100, 50, 75, 75}));
  clock.advance(0.49);
  // At 0.99 s there is no completion yet; it comes at the full second, after which the
  // presentation equals the model and no animation is left on the layer.
  EXPECT_TRUE(completions.empty());
  clock.advance(0.01);
  EXPECT_EQ(completions, (std::vector<std::string>{"move finished"}));
  EXPECT_EQ(shownFrame(), view->frame());
  EXPECT_FALSE(view->layer()->hasAnimations());
}

TEST_F(UIViewAnimationTest, TheDefaultCurveEasesInAndOut) {
  UIView::animate(1, [&] { view->setAlpha(0); });
  clock.advance(0.25);
  // At a quarter of the time the shown change is smaller than a linear curve's, and at half the
  // time it is exactly half.
  EXPECT_NEAR(shownAlpha(), 1 - 0.1291619310473198, 1e-6);
  clock.advance(0.25);
  EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);
}

TEST_F(UIViewAnimationTest, LayoutDoneInsideTheBlockAnimates) {
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  const auto top = view->topAnchor()->constraintEqualToAnchor(window->topAnchor(), 0);
  NSLayoutConstraint::activateConstraints({top, view->leftAnchor()->constraintEqualToAnchor(window->leftAnchor()),
                                           view->widthAnchor()->constraintEqualToConstant(100),
                                           view->heightAnchor()->constraintEqualToConstant(100)});
  // This first layout places the view at top 0 before the animated change.
  window->layoutIfNeeded();

  UIView::animate(
      0.2, 0, UIViewAnimationOptions::curveLinear(),
      [&] {
        top->setConstant(200);
        window->layoutIfNeeded();
      },
      noting("layout"));
  EXPECT_EQ(view->frame().origin.y, 200);
  clock.advance(0.1);
  // The layout pass inside the block moved the frame, and that move is what animates: at half of
  // 0.2 s the shown y is 100 of 200.
  EXPECT_EQ(shownFrame().origin.y, 100);
  clock.advance(0.1);
  EXPECT_EQ(completions, (std::vector<std::string>{"layout finished"}));
}

TEST_F(UIViewAnimationTest, ADelayShowsTheStartUntilTheAnimationBegins) {
  UIView::animate(
      0.5, 0.5, UIViewAnimationOptions::curveLinear(),
      [&] {
        view->setCenter({150, 50});
      },
      noting("late"));
  clock.advance(0.25);
  // During the 0.5 s delay the start center (50, 50) is shown; 0.25 s into the 0.5 s move to 150
  // the shown x is 100, and the completion comes at 1 s.
  EXPECT_EQ(view->layer()->presentation()->position(), (CGPoint{50, 50}));
  clock.advance(0.5);
  EXPECT_EQ(view->layer()->presentation()->position(), (CGPoint{100, 50}));
  EXPECT_TRUE(completions.empty());
  clock.advance(0.25);
  EXPECT_EQ(completions, (std::vector<std::string>{"late finished"}));
}

// The old one still runs out: its completion comes when its time is up, finished.
TEST_F(UIViewAnimationTest, ANewAnimationOfAPropertyStartsWhereItIsShownAndTheOldOneStillFinishes) {
  UIView::animate(
      1, 0, UIViewAnimationOptions::curveLinear(), [&] { view->setAlpha(0); }, noting("out"));
  clock.advance(0.5);
  // At 0.5 s the fade-out shows alpha 0.5, which is where the new fade-in starts.
  UIView::animate(
      1, 0, UIViewAnimationOptions::curveLinear(), [&] { view->setAlpha(1); }, noting("in"));
  EXPECT_NEAR(shownAlpha(), 0.5, 1e-6);
  clock.runReady();
  // runReady does not advance time, so neither completion arrives yet.
  EXPECT_TRUE(completions.empty());
  clock.advance(0.5);
  // Going 0.5→1 over 1 s, the fade-in shows 0.75 after 0.5 s; the fade-out's time is up, so it
  // completes finished although it was superseded.
  EXPECT_NEAR(shownAlpha(), 0.75, 1e-6);
  EXPECT_EQ(completions, (std::vector<std::string>{"out finished"}));
  clock.advance(0.5);
  EXPECT_EQ(completions, (std::vector<std::string>{"out finished", "in finished"}));
}

TEST_F(UIViewAnimationTest, CompletionsComeOnALaterTurnEvenWithNothingToAnimate) {
  const struct {
    std::string name;
    TimeInterval duration;
    std::function<void(UIView&)> change;
    std::string expected;
  } cases[] = {
      {"nothing changed", 1, [](UIView&) {}, "nothing changed finished"},
      {"a value set to itself", 1, [](UIView& v) { v.setAlpha(1); }, "a value set to itself finished"},
      {"no duration", 0, [](UIView& v) { v.setAlpha(0); }, "no duration finished"},
      {"hidden is not animatable", 1, [](UIView& v) { v.setHidden(true); }, "hidden is not animatable finished"},
  };
  for (const auto& row : cases) {
    completions.clear();
    const auto subject = make<UIView>(CGRect{0, 0, 10, 10});
    window->addSubview(subject);
    // In every case nothing is left running on the layer, yet the completion is not called during
    // animate; it arrives on the next loop turn, finished.
    UIView::animate(
        row.duration, [&] { row.change(*subject); }, noting(row.name));
    EXPECT_TRUE(completions.empty()) << row.name;
    EXPECT_FALSE(subject->layer()->hasAnimations()) << row.name;
    clock.runReady();
    EXPECT_EQ(completions, (std::vector<std::string>{row.expected}));
  }
}

TEST_F(UIViewAnimationTest, AViewOutsideAWindowChangesAtOnceAndCompletesUnfinishedOnTheNextTurn) {
  const auto loose = make<UIView>(CGRect{0, 0, 10, 10});
  UIView::animate(
      1, [&] { loose->setTransform(CGAffineTransform::rotation(M_PI)); }, noting("spin"));
  // loose has no window, so no animation is attached; the transform changes at once and the
  // completion comes next turn, unfinished.
  EXPECT_FALSE(loose->layer()->hasAnimations());
  clock.runReady();
  EXPECT_EQ(completions, (std::vector<std::string>{"spin unfinished"}));
}

TEST_F(UIViewAnimationTest, AViewLeavingItsWindowEndsItsAnimationsUnfinished) {
  const auto child = make<UIView>(CGRect{0, 0, 10, 10});
  view->addSubview(child);
  UIView::animate(
      1, [&] { child->setAlpha(0); }, noting("fade"));
  clock.advance(0.5);

  const auto elsewhere = make<UIView>();
  // Moving the parent out of the window takes the child with it; its running fade is removed at
  // once, and its completion on the next turn reports unfinished.
  elsewhere->addSubview(view);  // the parent moves out of the window
  EXPECT_FALSE(child->layer()->hasAnimations());
  clock.runReady();
  EXPECT_EQ(completions, (std::vector<std::string>{"fade unfinished"}));
}

// A spinner that turns for ever in two halves, each starting the other
// from its completion, whatever it was told (the endless loop of a
// rotating view); `stopsWhenUnfinished` adds the guard that ends it.
void turnForever(const std::shared_ptr<UIView>& spinner, bool stopsWhenUnfinished, int& halves) {
  UIView::animate(
      1, 0, UIViewAnimationOptions::curveLinear(),
      [&] { spinner->setTransform(CGAffineTransform::rotation(halves % 2 == 0 ? M_PI : 2 * M_PI)); },
      [spinner, stopsWhenUnfinished, &halves](bool finished) {
        // halves counts completions, including the one that ends the loop; its parity picks a half
        // turn or a full turn for the next block.
        ++halves;
        if (finished || !stopsWhenUnfinished) {
          turnForever(spinner, stopsWhenUnfinished, halves);
        }
      });
}

TEST_F(UIViewAnimationTest, AnEndlessSpinnerInAWindowTurnsOnTheClockAndStopsWhenRemoved) {
  int halves = 0;
  // Each half takes 1 s, so 10 s gives 10 halves; after removal the running half ends unfinished,
  // its completion makes 11, and the guard starts no further half.
  turnForever(view, true, halves);
  clock.advance(10);
  EXPECT_EQ(halves, 10);
  view->removeFromSuperview();
  clock.advance(10);
  EXPECT_EQ(halves, 11);
  EXPECT_FALSE(view->layer()->hasAnimations());
}

TEST_F(UIViewAnimationTest, AnEndlessSpinnerOutsideAWindowStopsOnlyWithTheGuardABoundedPumpCatchesIt) {
  const auto loose = make<UIView>(CGRect{0, 0, 10, 10});
  int guarded = 0;
  turnForever(loose, true, guarded);
  // Outside a window each half completes unfinished on the next turn with no time passing; the
  // guard stops after the first, so the pump reports done.
  EXPECT_EQ(MainLoop::shared().runReady(), MainLoop::PumpResult::done);
  EXPECT_EQ(guarded, 1);

  int unguarded = 0;
  // Without the guard each completion starts another at the same instant, so runReady stops at its
  // turn limit and reports runaway, having counted at least the limit minus one halves.
  turnForever(loose, false, unguarded);
  EXPECT_EQ(MainLoop::shared().runReady(), MainLoop::PumpResult::runaway);
  EXPECT_GE(unguarded, MainLoop::maximumTurnsAtOneInstant - 1);
}

TEST_F(UIViewAnimationTest, ChangesMadeWithoutAnimationOrInATransitionDoNotAnimate) {
  // This log collects the transitions made in the test; its single record is checked below.
  const UIViewTransitionLog log;
  UIView::animate(1, [&] {
    // Inside performWithoutAnimation the alpha applies at once, with no animation key, and the
    // shown alpha is already 0.5.
    UIView::performWithoutAnimation([&] { view->setAlpha(0.5); });
    // The transition's change is not added as a property animation either; it is recorded with its
    // view, duration and options, and its completion follows its own 0.25 s.
    UIView::transition(
        view, 0.25, UIViewAnimationOptions::transitionCrossDissolve(),
        [&] { view->setBackgroundColor(UIColor::systemBlue()); }, noting("dissolve"));
    view->setCenter({60, 60});
  });
  // Only the center change outside both inner calls animates, under the key position.
  EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"position"}));
  EXPECT_FLOAT_EQ(shownAlpha(), 0.5F);
  ASSERT_EQ(log.records().size(), 1U);
  EXPECT_EQ(log.records()[0].view.lock(), view);
  EXPECT_EQ(log.records()[0].duration, 0.25);
  EXPECT_EQ(log.records()[0].options, UIViewAnimationOptions::transitionCrossDissolve());

  // The dissolve completes at 0.25 s, independent of the outer 1 s block.
  clock.advance(0.24);
  EXPECT_TRUE(completions.empty());
  clock.advance(0.01);
  EXPECT_EQ(completions, (std::vector<std::string>{"dissolve finished"}));
}

TEST_F(UIViewAnimationTest, AnyFrameOfAnAnimationCanBeRendered) {
  window->setHidden(false);
  window->setBackgroundColor(UIColor::white());
  view->setBackgroundColor(UIColor::black());
  UIView::animate(
      1, 0, UIViewAnimationOptions::curveLinear(),
      [&] {
        view->setCenter({250, 50});
      },
      nullptr);
  clock.advance(0.5);
  // Rendered at scale 2 from the presentation at 0.5 s, the center is halfway from 50 to 250, at
  // 150; the samples 5 points either side of each edge tell the white window from the black view.
  const RenderedImage frame = ViewRenderer::render(*window, 2);
  // Half-way the square spans x 100…200.
  EXPECT_EQ(frame.pixelAtPoint({95, 50}), (RenderedImage::Pixel{255, 255, 255, 255}));
  EXPECT_EQ(frame.pixelAtPoint({105, 50}), (RenderedImage::Pixel{0, 0, 0, 255}));
  EXPECT_EQ(frame.pixelAtPoint({195, 50}), (RenderedImage::Pixel{0, 0, 0, 255}));
  EXPECT_EQ(frame.pixelAtPoint({205, 50}), (RenderedImage::Pixel{255, 255, 255, 255}));
}

}  // namespace
}  // namespace platform
