/*
 * Exercises UIControl's target-action table and its touch tracking. RoutingControl logs each
 * action as it passes through sendAction and then forwards it, and Listener targets log their own
 * calls, both into the fixture's one calls vector, so each test compares a single ordered log. The
 * fixture's control has a 100 × 40 frame and sits in no window, so touchAt builds touches directly
 * in the control's own coordinates and the tests call the touch methods themselves. The tests
 * cover the order and merging of target-action pairs, targets that are gone, removal by name and
 * by wildcard, lifts inside and outside, and a disabled control.
 */
#include "platform/uikit/controls/UIControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/touches/UITouch.h"

namespace platform {
namespace {

// A target that notes every call, with its own name.
class Listener : public NSObject {
public:
  // Keeps a reference to the test's vector, so every listener and the control append to one shared
  // log in call order; that vector must outlive the listener.
  Listener(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(calls) {}
  void tapped(UIControl&) { calls_.push_back(name_ + ".tapped"); }
  void changed(UIControl&) { calls_.push_back(name_ + ".changed"); }

private:
  std::string name_;
  std::vector<std::string>& calls_;
};

// A control that notes what passes through sendAction before sending it.
class RoutingControl : public UIControl {
public:
  explicit RoutingControl(std::vector<std::string>& calls) : calls_(calls) {}
  // Logs "route <name>" and then forwards to the base, so in every expected log each dispatch
  // shows as a route entry directly before the target's own entry.
  void sendAction(const Selector& action, NSObject* target, const UIEvent* event) override {
    calls_.push_back("route " + action.name);
    UIControl::sendAction(action, target, event);
  }

private:
  std::vector<std::string>& calls_;
};

// A view that notes touches passed on to it along the chain.
class Backdrop : public UIView {
public:
  // Counts only touchesBegan, which is enough to see whether a disabled control handed its touch
  // up to this superview.
  void touchesBegan(const UITouchSet&, const UIEvent*) override { ++began; }
  int began = 0;
};

class UIControlTest : public ::testing::Test {
protected:
  std::shared_ptr<Listener> listener(const std::string& name) { return make<Listener>(name, calls); }
  // The name given here is what removeTarget matches by, as the "tapped" string in the removal
  // test shows.
  static Selector tapped() { return Selector::of("tapped", &Listener::tapped); }
  static Selector changed() { return Selector::of("changed", &Listener::changed); }

  // A touch at a point of the control's own space (it is in no window).
  UITouchSet touchAt(CGPoint point) { return {std::make_shared<UITouch>(nullptr, control, point, 0)}; }

  std::vector<std::string> calls;
  // calls is declared before control, so it already exists when the RoutingControl binds its
  // reference to it; the 100 × 40 frame gives the bounds the touch test measures against.
  std::shared_ptr<RoutingControl> control = [this] {
    auto made = make<RoutingControl>(calls);
    made->setFrame({0, 0, 100, 40});
    return made;
  }();
};

TEST_F(UIControlTest, ActionsRunInTheOrderAddedEachPairOnceAndOnlyForTheirEvents) {
  const auto first = listener("first");
  const auto second = listener("second");
  control->addTarget(first, tapped(), UIControlEvents::touchUpInside());
  control->addTarget(second, tapped(), UIControlEvents::touchUpInside());
  control->addTarget(first, changed(), UIControlEvents::valueChanged());
  // Adding first/tapped again makes no second entry: the valueChanged dispatch below shows the
  // pair keeps its first place and gains valueChanged, while touchUpInside still calls it once.
  control->addTarget(first, tapped(), UIControlEvents::touchUpInside() | UIControlEvents::valueChanged());

  control->sendActions(UIControlEvents::touchUpInside());
  EXPECT_EQ(calls, (std::vector<std::string>{"route tapped", "first.tapped", "route tapped", "second.tapped"}));
  calls.clear();
  control->sendActions(UIControlEvents::valueChanged());
  EXPECT_EQ(calls, (std::vector<std::string>{"route tapped", "first.tapped", "route changed", "first.changed"}));
  // Each target is listed once, in the order it was first added, though first was added three
  // times.
  EXPECT_EQ(control->allTargets(), (std::vector<std::shared_ptr<NSObject>>{first, second}));
}

TEST_F(UIControlTest, ATargetThatIsGoneIsNotCalledAndAnActionWithoutOneStillRuns) {
  auto gone = listener("gone");
  control->addTarget(gone, tapped(), UIControlEvents::touchUpInside());
  control->addTarget(nullptr,
                     Selector{"closure",
                              [this](NSObject* target, UIControl&, const UIEvent*) {
                                calls.push_back(target == nullptr ? "closure" : "closure with target");
                              }},
                     UIControlEvents::touchUpInside());
  // Drops the test's reference; the dispatch below shows the control then skips this target, while
  // the closure added with no target still runs and is handed nullptr.
  gone.reset();
  control->sendActions(UIControlEvents::touchUpInside());
  EXPECT_EQ(calls, (std::vector<std::string>{"route closure", "closure"}));
}

TEST_F(UIControlTest, RemovingTakesTheEventsOffTheNamedActionsOfTheTarget) {
  const auto first = listener("first");
  const auto second = listener("second");
  control->addTarget(first, tapped(), UIControlEvents::touchUpInside() | UIControlEvents::valueChanged());
  control->addTarget(first, changed(), UIControlEvents::valueChanged());
  control->addTarget(second, tapped(), UIControlEvents::touchUpInside());

  const std::string name = "tapped";
  // Takes only valueChanged off first's "tapped" action: first.changed still fires, and
  // first.tapped keeps touchUpInside until the next removal.
  control->removeTarget(first, &name, UIControlEvents::valueChanged());
  control->sendActions(UIControlEvents::valueChanged());
  EXPECT_EQ(calls, (std::vector<std::string>{"route changed", "first.changed"}));

  calls.clear();
  // A null target and a null name match every target and action, so touchUpInside is taken off all
  // of them and its dispatch calls nothing.
  control->removeTarget(nullptr, nullptr, UIControlEvents::touchUpInside());
  control->sendActions(UIControlEvents::touchUpInside());
  EXPECT_TRUE(calls.empty());
  // second drops out because its only action has no events left, while first stays for its
  // "changed" action on valueChanged.
  EXPECT_EQ(control->allTargets(), (std::vector<std::shared_ptr<NSObject>>{first}));
}

TEST_F(UIControlTest, ALiftInsideIsATapAndOneOutsideIsNot) {
  const auto target = listener("target");
  control->addTarget(target, tapped(), UIControlEvents::touchUpInside());
  control->addTarget(target, changed(), UIControlEvents::touchUpOutside() | UIControlEvents::touchCancel());

  const auto down = touchAt({10, 10});
  control->touchesBegan(down, nullptr);
  EXPECT_TRUE(control->isHighlighted());
  EXPECT_TRUE(control->isTracking());
  // x = 150 lies past the 100-point width, so the highlight goes while tracking goes on; moving
  // back to (90, 30) restores it.
  control->touchesMoved(touchAt({150, 10}), nullptr);
  EXPECT_FALSE(control->isHighlighted()) << "the finger left the control";
  control->touchesMoved(touchAt({90, 30}), nullptr);
  EXPECT_TRUE(control->isHighlighted());
  control->touchesEnded(touchAt({90, 30}), nullptr);
  EXPECT_FALSE(control->isHighlighted());
  EXPECT_EQ(calls, (std::vector<std::string>{"route tapped", "target.tapped"}));

  calls.clear();
  control->touchesBegan(down, nullptr);
  // x = 100 equals the width and counts as outside, so this lift sends touchUpOutside instead of
  // touchUpInside; the cancel after it sends touchCancel, and both reach changed.
  control->touchesEnded(touchAt({100, 20}), nullptr);
  control->touchesBegan(down, nullptr);
  control->touchesCancelled(down, nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"route changed", "target.changed", "route changed", "target.changed"}));
}

TEST_F(UIControlTest, ADisabledControlPassesItsTouchesOnAndSendsNothing) {
  const auto backdrop = make<Backdrop>();
  backdrop->addSubview(control);
  const auto target = listener("target");
  control->addTarget(target, tapped(), UIControlEvents::touchUpInside());
  control->setEnabled(false);
  // state() is exactly disabled, with no other state mixed in.
  EXPECT_EQ(control->state(), UIControlState::disabled());

  // The disabled control hands the touch to its superview, which Backdrop counts once, and neither
  // highlights nor sends any action.
  control->touchesBegan(touchAt({10, 10}), nullptr);
  control->touchesEnded(touchAt({10, 10}), nullptr);
  EXPECT_EQ(backdrop->began, 1);
  EXPECT_FALSE(control->isHighlighted());
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace platform
