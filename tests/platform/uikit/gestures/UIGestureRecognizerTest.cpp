/*
 * Tests the base gesture-recognizer behaviour on a single view that fills a 400 × 800 window, with
 * touches fed through TouchDriver. Noting targets log "name:state", or "name:plain" for an action
 * that takes no recognizer; EagerRecognizer logs when its touchesBegan returns; TouchedView logs
 * what the view itself receives. All of them write into the fixture's log, so each test checks one
 * ordered sequence. The tests cover the target list, disabling mid-gesture, the delegate's veto,
 * pan thresholds and coordinate conversion, the tap's movement tolerance, and
 * cancelsTouchesInView.
 */
#include "platform/uikit/gestures/UIGestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/TouchDriver.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

std::string nameOf(UIGestureRecognizerState state) {
  const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
  return names[static_cast<int>(state)];
}

// A target that notes each action with the recognizer's state.
class Noting : public NSObject {
public:
  Noting(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void handle(UIGestureRecognizer& recognizer) { log_.push_back(name_ + ":" + nameOf(recognizer.state())); }
  void plain() { log_.push_back(name_ + ":plain"); }

private:
  std::string name_;
  Log& log_;
};

// A recognizer that begins at touch-down and notes when its touch method returns.
class EagerRecognizer : public UIPanGestureRecognizer {
public:
  explicit EagerRecognizer(Log& log) : log_(log) {}
  void touchesBegan(const UITouchSet& touches, const UIEvent* event) override {
    UIPanGestureRecognizer::touchesBegan(touches, event);
    // Enters began inside the touch method; the log entry pushed after it comes first in the
    // expected log, so the actions are sent only once the method has returned, not from setState.
    setState(UIGestureRecognizerState::began);
    log_.push_back("touchesBegan returns");
  }

private:
  Log& log_;
};

class Gate : public UIGestureRecognizerDelegate {
public:
  std::optional<bool> shouldBegin;
  std::optional<bool> gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return shouldBegin; }
};

class UIGestureRecognizerTest : public morvik::testing::MainLoopTest {
protected:
  UIGestureRecognizerTest() {
    window->setHidden(false);
    window->addSubview(view);
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 800});
  std::shared_ptr<UIView> view = make<UIView>(CGRect{0, 0, 400, 800});
  morvik::testing::TouchDriver finger{window};
  Log log;
};

TEST_F(UIGestureRecognizerTest, ActionsGoToLiveTargetsInOrderAfterTheTouchMethodReturns) {
  const auto first = make<Noting>("first", log);
  const auto second = make<Noting>("second", log);
  const auto recognizer = make<EagerRecognizer>(log);
  recognizer->addTarget(first, &Noting::handle);
  recognizer->addTarget(second, &Noting::plain);
  recognizer->addTarget(second, &Noting::handle);
  recognizer->addTarget(first, &Noting::handle);  // once only
  {
    const auto gone = make<Noting>("gone", log);
    // gone's only reference ends with this block, and the log shows it is never called.
    recognizer->addTarget(gone, &Noting::handle);
  }
  view->addGestureRecognizer(recognizer);
  EXPECT_EQ(recognizer->view(), view);

  finger.touchDown({10, 10});
  // first and second fire in the order added, second's two actions in their own order, the
  // repeated first/handle once, and gone not at all.
  EXPECT_EQ(log, (Log{"touchesBegan returns", "first:began", "second:plain", "second:began"}));

  log.clear();
  recognizer->removeTarget(second.get(), &Noting::plain);
  finger.move({10, 30});
  // With no action named, every action of first is removed.
  recognizer->removeTarget(first.get());
  finger.move({10, 40});
  // A null target removes all remaining targets, so the lift logs nothing.
  recognizer->removeTarget(nullptr);
  finger.lift();
  // One changed for each remaining handle action: two for the first move, one for the second.
  EXPECT_EQ(log, (Log{"first:changed", "second:changed", "second:changed"}));
  EXPECT_EQ(recognizer->state(), UIGestureRecognizerState::possible) << "reset after the touch";
}

TEST_F(UIGestureRecognizerTest, DisablingARunningRecognizerCancelsItInsideTheSetterAndForTheRestOfTheTouch) {
  const auto target = make<Noting>("pan", log);
  const auto pan = make<UIPanGestureRecognizer>(target, &Noting::handle);
  view->addGestureRecognizer(pan);
  finger.touchDown({100, 100});
  finger.move({100, 150});
  log.clear();

  // The cancel is sent from inside the setter, and the state is already back to possible when the
  // setter returns.
  pan->setEnabled(false);
  EXPECT_EQ(log, (Log{"pan:cancelled"}));
  EXPECT_EQ(pan->state(), UIGestureRecognizerState::possible);
  // Re-enabling does not rejoin the touch in progress: the move and lift below add nothing to the
  // log.
  pan->setEnabled(true);
  finger.move({100, 200});
  finger.lift();
  EXPECT_EQ(log, (Log{"pan:cancelled"})) << "the rest of that touch is not its";

  log.clear();
  finger.touchDown({100, 100});
  finger.move({100, 150});
  EXPECT_EQ(log, (Log{"pan:began"})) << "the next touch is";
  finger.lift();
}

TEST_F(UIGestureRecognizerTest, TheDelegateMayKeepARecognizerFromBeginning) {
  const auto gate = std::make_shared<Gate>();
  const auto target = make<Noting>("pan", log);
  const auto pan = make<UIPanGestureRecognizer>(target, &Noting::handle);
  pan->setDelegate(gate);
  view->addGestureRecognizer(pan);
  // Tries false, unset and true; value_or(true) in the checks shows that an unset answer counts as
  // a yes, while false leaves the pan failed with no action logged.
  for (const std::optional<bool> answer :
       {std::optional<bool>(false), std::optional<bool>(), std::optional<bool>(true)}) {
    gate->shouldBegin = answer;
    log.clear();
    finger.touchDown({100, 100});
    finger.move({100, 150});
    EXPECT_EQ(pan->state(), answer.value_or(true) ? UIGestureRecognizerState::began : UIGestureRecognizerState::failed);
    finger.lift();
    EXPECT_EQ(log.empty(), !answer.value_or(true));
  }
}

TEST_F(UIGestureRecognizerTest, APanBeginsAfterTenPointsAndMeasuresInTheViewItIsAskedAbout) {
  const auto target = make<Noting>("pan", log);
  const auto pan = make<UIPanGestureRecognizer>(target, &Noting::handle);
  const auto scaled = make<UIView>(CGRect{0, 0, 400, 800});
  scaled->setTransform(CGAffineTransform::scale(2, 2));
  const auto child = make<UIView>(CGRect{150, 350, 100, 100});  // around the window's middle
  view->addSubview(scaled);
  scaled->addSubview(child);
  child->addGestureRecognizer(pan);

  finger.touchDown({200, 400});
  // 9.9 points down stays below the pan's starting distance.
  finger.move({200, 409.9});
  EXPECT_EQ(pan->state(), UIGestureRecognizerState::possible);
  // From (200, 400) to (206, 408) is √(36 + 64) = 10 points, so a distance of exactly 10 starts
  // the pan.
  finger.move({206, 408});
  EXPECT_EQ(pan->state(), UIGestureRecognizerState::began);
  EXPECT_EQ(pan->translation(nullptr), (CGPoint{6, 8}));
  EXPECT_EQ(pan->translation(scaled.get()), (CGPoint{3, 4})) << "its superview is drawn twice as large";

  // Zeroed in scaled's space: the 20-point window move to 428 then reads as 10 in scaled, which is
  // drawn twice as large.
  pan->setTranslation({0, 0}, scaled.get());
  finger.move({206, 428}, CGPoint{0, 5.5});
  EXPECT_EQ(pan->translation(scaled.get()), (CGPoint{0, 10}));
  EXPECT_EQ(pan->velocity(nullptr), (CGPoint{0, 5.5})) << "a known velocity is reported exactly";
  EXPECT_EQ(pan->velocity(scaled.get()), (CGPoint{0, 2.75}));
  // No velocity given: 10 points over the 0.5 seconds passed here gives 20 points per second.
  finger.move({206, 438}, std::nullopt, 0.5);
  EXPECT_EQ(pan->velocity(nullptr), (CGPoint{0, 20})) << "else 10 points in half a second";
  // The lift's velocity is the one still reported after the pan ends.
  finger.lift(CGPoint{0, 5.4});
  EXPECT_EQ(log, (Log{"pan:began", "pan:changed", "pan:changed", "pan:ended"}));
  EXPECT_EQ(pan->velocity(nullptr), (CGPoint{0, 5.4}));
}

TEST_F(UIGestureRecognizerTest, ATapEndsOnALiftWithinTenPoints) {
  const auto target = make<Noting>("tap", log);
  const auto tap = make<UITapGestureRecognizer>(target, &Noting::handle);
  view->addGestureRecognizer(tap);
  finger.tap({50, 50});
  finger.touchDown({50, 50});
  finger.move({58, 56});  // exactly 10 away
  finger.lift();
  finger.touchDown({50, 50});
  // √(64 + 49) ≈ 10.6 points exceeds the tolerance, so the tap fails, and moving back before the
  // lift does not revive it, leaving two ended entries in all.
  finger.move({58, 57});
  EXPECT_EQ(tap->state(), UIGestureRecognizerState::failed);
  finger.move({50, 50});
  finger.lift();
  EXPECT_EQ(log, (Log{"tap:ended", "tap:ended"}));
}

// A view that notes the touches it receives itself.
class TouchedView : public UIView {
public:
  TouchedView(const CGRect& frame, Log& log) : UIView(frame), log_(log) {}
  void touchesBegan(const UITouchSet&, const UIEvent*) override { log_.push_back("view:began"); }
  void touchesMoved(const UITouchSet&, const UIEvent*) override { log_.push_back("view:moved"); }
  void touchesEnded(const UITouchSet&, const UIEvent*) override { log_.push_back("view:ended"); }
  void touchesCancelled(const UITouchSet&, const UIEvent*) override { log_.push_back("view:cancelled"); }

private:
  Log& log_;
};

// With cancelsTouchesInView the view hears the 5-point move, then a cancel once the pan begins at
// 20 points, and nothing after; without it the view keeps receiving moves and the end, each one
// after the pan's action for the same step.
TEST_F(UIGestureRecognizerTest, TheViewsTouchesAreCancelledWhenAGestureIsRecognizedUnlessItLetsThemThrough) {
  for (const bool cancels : {true, false}) {
    log.clear();
    const auto touched = make<TouchedView>(CGRect{0, 0, 200, 200}, log);
    view->addSubview(touched);
    const auto target = make<Noting>("pan", log);
    const auto pan = make<UIPanGestureRecognizer>(target, &Noting::handle);
    pan->setCancelsTouchesInView(cancels);
    touched->addGestureRecognizer(pan);
    finger.touchDown({100, 100});
    finger.move({100, 105});
    finger.move({100, 120});
    finger.move({100, 130});
    finger.lift();
    if (cancels) {
      EXPECT_EQ(log, (Log{"view:began", "view:moved", "pan:began", "view:cancelled", "pan:changed", "pan:ended"}));
    } else {
      EXPECT_EQ(log, (Log{"view:began", "view:moved", "pan:began", "view:moved", "pan:changed", "view:moved",
                          "pan:ended", "view:ended"}));
    }
    // Removed so the next pass starts with a fresh view and recognizer.
    touched->removeFromSuperview();
  }
}

}  // namespace
}  // namespace platform
