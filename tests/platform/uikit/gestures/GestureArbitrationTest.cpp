/*
 * Checks which of several gesture recognizers on nested views gets a touch. Each recognizer
 * reports to a Noting target that logs "name:state" into the fixture's shared log, and each has an
 * Answers delegate whose fixed replies set up a conflict; attach builds this trio and adds the
 * recognizer to a view. The window holds outer, which fills it, and inner, its top half, so a
 * touch at (100, 100) lies in both. Each test compares the whole log with the order of states that
 * arbitration should produce.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/gestures/UIPanGestureRecognizer.h"
#include "platform/uikit/gestures/UITapGestureRecognizer.h"
#include "tests/support/MainLoopTest.h"
#include "tests/support/TouchDriver.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

class Noting : public NSObject {
public:
  Noting(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
  void handle(UIGestureRecognizer& recognizer) {
    // Maps the recognizer's state, by its integer value, to the word the expected logs use.
    const char* names[] = {"possible", "began", "changed", "ended", "cancelled", "failed"};
    log_.push_back(name_ + ":" + names[static_cast<int>(recognizer.state())]);
  }

private:
  std::string name_;
  Log& log_;
};

// A delegate with fixed answers to every question about any other recognizer.
class Answers : public UIGestureRecognizerDelegate {
public:
  // Each answer starts unset and is returned whichever other recognizer is asked about; the row
  // that sets none shows that unset answers leave the default arbitration in place.
  std::optional<bool> begin, simultaneous, requireFailure, beRequiredToFail;

  std::optional<bool> gestureRecognizerShouldBegin(UIGestureRecognizer&) override { return begin; }
  std::optional<bool> gestureRecognizerShouldRecognizeSimultaneously(UIGestureRecognizer&,
                                                                     UIGestureRecognizer&) override {
    return simultaneous;
  }
  std::optional<bool> gestureRecognizerShouldRequireFailure(UIGestureRecognizer&, UIGestureRecognizer&) override {
    return requireFailure;
  }
  std::optional<bool> gestureRecognizerShouldBeRequiredToFail(UIGestureRecognizer&, UIGestureRecognizer&) override {
    return beRequiredToFail;
  }
};

// window ─ outer (with recognizer "outer") ─ inner (with recognizer "inner")
class GestureArbitrationTest : public morvik::testing::MainLoopTest {
protected:
  GestureArbitrationTest() {
    window->setHidden(false);
    window->addSubview(outer);
    outer->addSubview(inner);
  }

  template <typename Recognizer>
  std::shared_ptr<Recognizer> attach(const std::shared_ptr<UIView>& view, const std::string& name,
                                     const std::shared_ptr<Answers>& answers) {
    const auto target = make<Noting>(name, log);
    // Kept in targets so each Noting lives until the fixture ends, whatever the recognizer itself
    // holds.
    targets.push_back(target);
    auto recognizer = make<Recognizer>(target, &Noting::handle);
    recognizer->setDelegate(answers);
    view->addGestureRecognizer(recognizer);
    return recognizer;
  }

  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 800});
  std::shared_ptr<UIView> outer = make<UIView>(CGRect{0, 0, 400, 800});
  std::shared_ptr<UIView> inner = make<UIView>(CGRect{0, 0, 400, 400});
  std::vector<std::shared_ptr<Noting>> targets;
  morvik::testing::TouchDriver finger{window};
  Log log;
};

// Each row sets the two delegates before a drag from (100, 100). The rows show that by default
// only the deeper pan recognizes, that one delegate's yes to simultaneity is enough and the
// other's no does not cancel it, that a failure requirement from either side makes the deeper pan
// wait for the outer, and that a pan barred from beginning fails and lets the other through.
TEST_F(GestureArbitrationTest, TwoPansOnOneTouchSimultaneityAndFailureRequirements) {
  const struct {
    std::string name;
    std::function<void(Answers& inner, Answers& outer)> configure;
    Log expected;
  } cases[] = {
      {"the deeper one wins alone", [](Answers&, Answers&) {}, {"inner:began", "inner:ended"}},
      {"simultaneous by the deeper's delegate",
       [](Answers& in, Answers&) { in.simultaneous = true; },
       {"inner:began", "outer:began", "inner:ended", "outer:ended"}},
      {"simultaneous by the outer's delegate",
       [](Answers&, Answers& out) { out.simultaneous = true; },
       {"inner:began", "outer:began", "inner:ended", "outer:ended"}},
      {"a 'no' does not outvote the other's 'yes'",
       [](Answers& in, Answers& out) {
         in.simultaneous = false;
         out.simultaneous = true;
       },
       {"inner:began", "outer:began", "inner:ended", "outer:ended"}},
      {"the deeper one waits for the outer, which wins",
       [](Answers& in, Answers&) { in.requireFailure = true; },
       {"outer:began", "outer:ended"}},
      {"the outer demands that the deeper one waits",
       [](Answers&, Answers& out) { out.beRequiredToFail = true; },
       {"outer:began", "outer:ended"}},
      {"the deeper one waits, the outer may not begin: it moves once the outer fails",
       [](Answers& in, Answers& out) {
         in.requireFailure = true;
         out.begin = false;
       },
       {"inner:began", "inner:ended"}},
      {"the deeper one may not begin: the outer does",
       [](Answers& in, Answers&) { in.begin = false; },
       {"outer:began", "outer:ended"}},
  };
  for (const auto& row : cases) {
    log.clear();
    // Fresh delegates for each row, so no answer carries over; the recognizers are removed at the
    // end of the loop for the same reason.
    const auto innerAnswers = std::make_shared<Answers>();
    const auto outerAnswers = std::make_shared<Answers>();
    row.configure(*innerAnswers, *outerAnswers);
    const auto innerPan = attach<UIPanGestureRecognizer>(inner, "inner", innerAnswers);
    const auto outerPan = attach<UIPanGestureRecognizer>(outer, "outer", outerAnswers);
    finger.touchDown({100, 100});
    // A 30-point drag, well past the distance at which a pan begins, that then ends at the lift.
    finger.move({100, 130});
    finger.lift();
    EXPECT_EQ(log, row.expected) << row.name;
    inner->removeGestureRecognizer(innerPan);
    outer->removeGestureRecognizer(outerPan);
  }
}

// The tap on inner requires the outer pan to fail. A plain tap makes the pan fail at the lift, and
// only then does the tap end, logging ended with no began; a drag lets the pan recognize, so the
// waiting tap logs nothing.
TEST_F(GestureArbitrationTest, ATapWaitingForAPanIsRecognizedWhenThePanFailsAtTheLift) {
  const auto waits = std::make_shared<Answers>();
  waits->requireFailure = true;
  attach<UITapGestureRecognizer>(inner, "tap", waits);
  attach<UIPanGestureRecognizer>(outer, "pan", std::make_shared<Answers>());

  finger.tap({100, 100});
  EXPECT_EQ(log, (Log{"tap:ended"}));

  log.clear();
  finger.touchDown({100, 100});
  finger.move({100, 130});
  finger.lift();
  EXPECT_EQ(log, (Log{"pan:began", "pan:ended"}));
}

TEST_F(GestureArbitrationTest, RecognizersOfDeeperViewsHearOfEachTouchFirstAndDisabledOnesNotAtAll) {
  const auto simultaneous = std::make_shared<Answers>();
  simultaneous->simultaneous = true;
  attach<UIPanGestureRecognizer>(outer, "outer", simultaneous);
  attach<UIPanGestureRecognizer>(inner, "inner first", simultaneous);
  const auto disabled = attach<UIPanGestureRecognizer>(inner, "disabled", simultaneous);
  attach<UIPanGestureRecognizer>(inner, "inner second", simultaneous);
  // Disabled after being added between the two enabled inner pans, so the log also shows it keeps
  // no place in the order.
  disabled->setEnabled(false);

  finger.touchDown({100, 100});
  finger.move({100, 130});
  // All begin together because every delegate allows simultaneity: inner's pans in the order
  // added, then outer's, and the disabled one not at all.
  EXPECT_EQ(log, (Log{"inner first:began", "inner second:began", "outer:began"}));
  finger.lift();
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// window ─ outer (a tap recognizer) ─ button: whose tap is it?
TEST_F(GestureArbitrationTest, AButtonKeepsItsTapFromATapRecognizerAboveIt) {
  // Each row builds a fresh button inside outer and a tap recognizer on outer or on the button
  // itself. A tap on the enabled button goes to its touchUpInside action and the recognizer logs
  // nothing; a tap beside it or on a disabled button goes to the recognizer; and a recognizer on
  // the button itself takes the tap from the button's action.
  const struct {
    const char* name;
    bool enabled;
    bool recognizerOnTheButton;
    CGPoint where;
    int buttonTaps;
    Log recognized;
  } cases[] = {
      {"on the button", true, false, {150, 120}, 1, {}},
      {"beside the button", true, false, {300, 300}, 0, {"tap:ended"}},
      {"on a disabled button", false, false, {150, 120}, 0, {"tap:ended"}},
      {"a recognizer of the button's own", true, true, {150, 120}, 0, {"tap:ended"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto button = make<UIButton>(CGRect{100, 100, 120, 40});
    button->setEnabled(row.enabled);
    outer->addSubview(button);
    int taps = 0;
    button->addTarget(nullptr, Selector{"tapped", [&taps](NSObject*, UIControl&, const UIEvent*) { ++taps; }},
                      UIControlEvents::touchUpInside());
    // No delegate, so no answers alter the default arbitration.
    const auto recognizer = attach<UITapGestureRecognizer>(row.recognizerOnTheButton ? button : outer, "tap", nullptr);

    finger.tap(row.where);

    EXPECT_EQ(taps, row.buttonTaps);
    EXPECT_EQ(log, row.recognized);
    // Removed through view() because the row chose which view holds it; the button is taken out
    // and the log cleared so the next row starts empty.
    recognizer->view()->removeGestureRecognizer(recognizer);
    button->removeFromSuperview();
    log.clear();
  }
}

}  // namespace
}  // namespace platform
