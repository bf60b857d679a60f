/*
 * Checks CAAnimation on CALayer under the virtual clock. Adding an animation stores a copy with a
 * nonzero token, unless no one else holds the pointer handed over. The presentation layer computes
 * shown values from the running animations and leaves the model alone. Timing functions, repeats,
 * autoreversing, fill modes, begin times and missing from/to values decide what is shown.
 * Delegates hear of each stop, with finished false for a replaced, removed or dropped animation,
 * but only when ready work runs, never inside the call that caused it. Groups run their children
 * on the group's own time, and leaving a superlayer or being destroyed ends a layer's animations.
 */
#include "platform/quartzcore/animation/CAAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/quartzcore/CABase.h"
#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/quartzcore/animation/CAAnimationGroup.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "tests/support/MainLoopTest.h"

namespace platform {
namespace {

// Notes how each animation it hears of ended.
class StopLog : public CAAnimationDelegate {
public:
  // Keeps the token so a test can tell which stored copy ended, and whether it finished.
  void animationDidStop(const CAAnimation& animation, bool finished) override {
    stops.push_back({animation.token(), finished});
  }
  struct Stop {
    std::uint64_t token;
    bool finished;
    // Defaulted equality lets whole vectors of stops be compared.
    friend bool operator==(const Stop&, const Stop&) = default;
  };
  std::vector<Stop> stops;
};

// A plain opacity animation: fill mode, repeats, timing and removal on completion are left at
// their defaults.
std::shared_ptr<CABasicAnimation> fade(CGFloat from, CGFloat to, TimeInterval duration) {
  auto animation = make<CABasicAnimation>("opacity");
  animation->setFromValue(from);
  animation->setToValue(to);
  animation->setDuration(duration);
  return animation;
}

// presentation() returns a layer whose properties show the running animations at the clock's
// current time.
CGFloat shownOpacity(const CALayer& layer) { return layer.presentation()->opacity(); }

class CAAnimationTest : public morvik::testing::MainLoopTest {};

TEST_F(CAAnimationTest, TheLayerKeepsACopyStampedWithItsOwnToken) {
  const auto layer = make<CALayer>();
  const auto original = fade(0, 1, 1);
  // The layer stores a copy: changes made to original after add do not reach it, and only the copy
  // gets a nonzero token.
  layer->add(original, "fade");
  original->setToValue(CGFloat{0.5});
  original->setDuration(9);

  const auto held = layer->animation("fade");
  ASSERT_NE(held, nullptr);
  EXPECT_NE(held.get(), original.get());
  EXPECT_EQ(original->token(), 0U);
  EXPECT_NE(held->token(), 0U);
  EXPECT_EQ(held->duration(), 1);
  // Half a second into a linear one-second fade from 0 to 1 shows 0.5.
  clock.advance(0.5);
  EXPECT_DOUBLE_EQ(shownOpacity(*layer), 0.5);  // from 0 to 1, not to 0.5
  EXPECT_EQ(layer->opacity(), 1);               // the model is untouched
}

TEST_F(CAAnimationTest, AnAnimationHandedOverIsCopiedWhileAnyoneElseStillHoldsIt) {
  const auto layer = make<CALayer>();
  const auto kept = fade(0, 1, 1);
  std::shared_ptr<CAAnimation> handedOver = kept;
  // Moving the pointer in still leads to a copy, because kept also holds it, so the stored
  // duration stays 1; the "alone" fade is stamped and keeps its duration 2.
  layer->add(std::move(handedOver), "kept");
  kept->setDuration(9);
  layer->add(fade(0, 1, 2), "alone");

  ASSERT_NE(layer->animation("kept"), nullptr);
  EXPECT_NE(layer->animation("kept").get(), kept.get());
  EXPECT_EQ(layer->animation("kept")->duration(), 1);
  EXPECT_EQ(kept->token(), 0U);
  ASSERT_NE(layer->animation("alone"), nullptr);
  EXPECT_NE(layer->animation("alone")->token(), 0U);
  EXPECT_EQ(layer->animation("alone")->duration(), 2);
}

TEST_F(CAAnimationTest, KeysAreListedInTheOrderAddedAndAReplacedAnimationEndsUnfinished) {
  const auto layer = make<CALayer>();
  const auto log = std::make_shared<StopLog>();
  // Keys go in as b, a, c. Re-adding under "a" takes its old entry out and appends the new one,
  // giving b, c, a.
  for (const std::string key : {"b", "a", "c"}) {
    const auto animation = fade(0, 1, 1);
    animation->setDelegate(log);
    layer->add(animation, key);
  }
  // Captured before the replacement so its stop report can be matched later.
  const std::uint64_t replacedToken = layer->animation("a")->token();
  const auto newer = fade(1, 0, 1);
  newer->setDelegate(log);
  layer->add(newer, "a");
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_TRUE(log->stops.empty()) << "never told inside the call";

  // runReady runs only work already due, without moving the clock; the replaced copy's unfinished
  // stop arrives here.
  clock.runReady();
  EXPECT_EQ(log->stops, (std::vector<StopLog::Stop>{{replacedToken, false}}));
  // After a second the three remaining fades finish, four stops in all, and removal on completion
  // empties the keys.
  clock.advance(1);
  EXPECT_EQ(log->stops.size(), 4U);
  EXPECT_TRUE(log->stops.back().finished);
  EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(CAAnimationTest, RemovingByKeyOrAllEndsUnfinishedAndTheModelShowsAgain) {
  const auto layer = make<CALayer>();
  const auto log = std::make_shared<StopLog>();
  for (const std::string key : {"one", "two"}) {
    const auto animation = fade(0, 0.5, 1);
    animation->setDelegate(log);
    layer->add(animation, key);
  }
  layer->removeAnimation("one");
  // A key that is not present changes nothing.
  layer->removeAnimation("missing");
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"two"}));
  layer->removeAllAnimations();
  EXPECT_FALSE(layer->hasAnimations());
  // With no animations left, the presentation shows the model's opacity again, here 1.
  EXPECT_EQ(shownOpacity(*layer), 1);
  clock.runReady();
  ASSERT_EQ(log->stops.size(), 2U);
  EXPECT_FALSE(log->stops[0].finished);
  EXPECT_FALSE(log->stops[1].finished);
}

TEST_F(CAAnimationTest, PresentationFollowsTimingRepeatsAutoreversingAndFill) {
  // Each row gives a fresh layer a linear one-second fade from 0 to 1, configures it, waits `at`
  // and reads the shown opacity. Autoreversing at 1.25 s is 0.25 s into the way back, 1 − 0.25 =
  // 0.75. repeatCount 3 at 2.25 s is 0.25 into the third pass. An endless repeat at 100.75 s is
  // 0.75 into a pass. A finished animation kept on the layer with no fill mode shows the model's
  // 1.
  const struct {
    std::string name;
    void (*configure)(CABasicAnimation&);
    TimeInterval at;
    double expected;
  } cases[] = {
      {"linear half-way", [](CABasicAnimation&) {}, 0.5, 0.5},
      {"ease in at half time",
       [](CABasicAnimation& a) {
         // Ease-in lags behind linear, so half the time gives about 0.315.
         a.setTimingFunction(CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeIn));
       },
       0.5, 0.3153568125725393},
      {"ease in-out at a quarter",
       [](CABasicAnimation& a) {
         a.setTimingFunction(CAMediaTimingFunction::named(CAMediaTimingFunctionName::easeInEaseOut));
       },
       0.25, 0.1291619310473198},
      {"default curve at half time",
       [](CABasicAnimation& a) {
         // The default curve runs ahead of linear, about 0.80 at half the time.
         a.setTimingFunction(CAMediaTimingFunction::named(CAMediaTimingFunctionName::defaultCurve));
       },
       0.5, 0.802403387584857},
      {"autoreversing on its way back", [](CABasicAnimation& a) { a.setAutoreverses(true); }, 1.25, 0.75},
      {"second repeat", [](CABasicAnimation& a) { a.setRepeatCount(3); }, 2.25, 0.25},
      {"endless, far on", [](CABasicAnimation& a) { a.setRepeatCount(CAAnimation::infinity); }, 100.75, 0.75},
      {"after the end: the model", [](CABasicAnimation& a) { a.setRemovedOnCompletion(false); }, 2, 1.0},
      {"after the end, filling forwards",
       [](CABasicAnimation& a) {
         // Filling forwards holds the end value after the end, so 0.8 and not the model's 1.
         a.setRemovedOnCompletion(false);
         a.setFillMode(CAMediaTimingFillMode::forwards);
         a.setToValue(CGFloat{0.8});
       },
       2, 0.8},
      {"autoreversed and filling forwards: back at the start",
       [](CABasicAnimation& a) {
         // Going out and back ends at the from value, 0 at 2 s; filling holds that value at 5 s.
         a.setRemovedOnCompletion(false);
         a.setAutoreverses(true);
         a.setFillMode(CAMediaTimingFillMode::both);
       },
       5, 0.0},
      {"half a repeat, filling forwards",
       [](CABasicAnimation& a) {
         a.setRemovedOnCompletion(false);
         // One and a half passes end half-way through a pass at 1.5 s, and the fill holds 0.5.
         a.setRepeatCount(1.5);
         a.setFillMode(CAMediaTimingFillMode::forwards);
       },
       3, 0.5},
  };
  for (const auto& row : cases) {
    const auto layer = make<CALayer>();
    const auto animation = fade(0, 1, 1);
    row.configure(*animation);
    layer->add(animation, "fade");
    // The clock is shared across rows; each animation begins when it is added, so `at` counts from
    // that moment.
    clock.advance(row.at);
    EXPECT_NEAR(shownOpacity(*layer), row.expected, 1e-6) << row.name;  // opacity is a float
  }
}

TEST_F(CAAnimationTest, ADelayedBeginShowsTheModelUnlessFillingBackwards) {
  const auto plain = make<CALayer>();
  const auto filled = make<CALayer>();
  plain->setOpacity(0.3F);
  filled->setOpacity(0.3F);
  for (const auto& [layer, mode] :
       {std::pair{plain, CAMediaTimingFillMode::removed}, std::pair{filled, CAMediaTimingFillMode::backwards}}) {
    const auto animation = fade(0, 1, 1);
    // A begin time one second ahead. At 0.5 s, the removed fill mode shows the model's 0.3 and
    // backwards fill shows the from value 0; at 1.5 s the plain layer is 0.5 into its run, so it
    // shows 0.5.
    animation->setBeginTime(CACurrentMediaTime() + 1);
    animation->setFillMode(mode);
    layer->add(animation, "fade");
  }
  clock.advance(0.5);
  EXPECT_FLOAT_EQ(shownOpacity(*plain), 0.3F);
  EXPECT_EQ(shownOpacity(*filled), 0);
  clock.advance(1);
  EXPECT_DOUBLE_EQ(shownOpacity(*plain), 0.5);
}

TEST_F(CAAnimationTest, WithoutFromOrToTheAnimationRunsBetweenWhatIsShownAndTheModel) {
  const auto layer = make<CALayer>();
  layer->setPosition({100, 0});
  auto toModel = make<CABasicAnimation>("position");
  // With only fromValue, the animation runs to the model value: 0 to 100 in x, so 25 after a
  // quarter second.
  toModel->setFromValue(CGPoint{0, 0});
  toModel->setDuration(1);
  layer->add(toModel, "position");
  clock.advance(0.25);
  EXPECT_EQ(layer->presentation()->position(), (CGPoint{25, 0}));

  // A key path into one component animates y alone while the earlier animation still drives x;
  // with only toValue, it starts from the y being shown.
  auto fromShown = make<CABasicAnimation>("position.y");
  fromShown->setToValue(CGFloat{40});
  fromShown->setDuration(1);
  layer->add(fromShown, "lift");
  clock.advance(0.5);
  // x from the first animation at 0.75; y from 0 (shown) towards 40, half-way.
  EXPECT_EQ(layer->presentation()->position(), (CGPoint{75, 20}));
}

TEST_F(CAAnimationTest, PropertiesOfEveryKindInterpolate) {
  const auto layer = make<CALayer>();
  // Every property gets a two-second animation, so the one-second advance puts each at half-way.
  const auto add = [&](const std::string& path, CAAnimationValue from, CAAnimationValue to) {
    auto animation = make<CABasicAnimation>(path);
    animation->setFromValue(std::move(from));
    animation->setToValue(std::move(to));
    animation->setDuration(2);
    layer->add(animation, path);
  };
  // Rects interpolate field by field: (0,0,10,20) to (10,10,30,40) gives (5,5,20,30) at half-way.
  add("bounds", CGRect{0, 0, 10, 20}, CGRect{10, 10, 30, 40});
  add("transform", CGAffineTransform::rotation(0), CGAffineTransform::rotation(M_PI));
  // The two ends are in different colour spaces; the half-way colour is read back as sRGB
  // components.
  add("backgroundColor",
      CGColorRef(std::make_shared<const CGColor>(CGColorSpace::extendedSRGB, std::vector<CGFloat>{1, 0, 0, 1})),
      CGColorRef(std::make_shared<const CGColor>(CGColorSpace::extendedGray, std::vector<CGFloat>{0, 0})));
  // Half-way from 4 to 8 is 6.
  add("cornerRadius", CGFloat{4}, CGFloat{8});
  clock.advance(1);

  const auto shown = layer->presentation();
  EXPECT_EQ(shown->bounds(), (CGRect{5, 5, 20, 30}));
  // A half turn half-way is a quarter turn, not a squashed matrix.
  const CGAffineTransform quarter = CGAffineTransform::rotation(M_PI / 2);
  EXPECT_NEAR(shown->affineTransform().a, quarter.a, 1e-12);
  EXPECT_NEAR(shown->affineTransform().b, quarter.b, 1e-12);
  EXPECT_NEAR(shown->affineTransform().c, quarter.c, 1e-12);
  EXPECT_NEAR(shown->affineTransform().d, quarter.d, 1e-12);
  const auto color = shown->backgroundColor()->sRGBComponents();
  EXPECT_EQ((std::vector<CGFloat>{color.begin(), color.end()}), (std::vector<CGFloat>{0.5, 0, 0, 0.5}));
  EXPECT_EQ(shown->cornerRadius(), 6);
}

TEST_F(CAAnimationTest, AGroupRunsItsChildrenOnItsTimeAndGradientPointsAnimate) {
  const auto layer = make<CAGradientLayer>();
  auto start = make<CABasicAnimation>("startPoint");
  start->setFromValue(CGPoint{-1, 0.5});
  start->setToValue(CGPoint{1, 0.5});
  auto end = make<CABasicAnimation>("endPoint");
  end->setFromValue(CGPoint{0, 0.5});
  end->setToValue(CGPoint{2, 0.5});
  auto group = make<CAAnimationGroup>();
  // Half-way through a 1.5 s pass, both children are half-way: startPoint x from −1 to 1 is 0, and
  // endPoint x from 0 to 2 is 1.
  group->setAnimations({start, end});
  group->setDuration(1.5);
  group->setRepeatCount(CAAnimation::infinity);
  group->setRemovedOnCompletion(false);
  layer->add(group, "skeletonAnimation");

  clock.advance(0.75 + 1.5 * 10);  // half-way through the eleventh pass
  // The presentation copy is of the layer's own class, so gradient properties can be read from it.
  const auto shown = std::dynamic_pointer_cast<CAGradientLayer>(layer->presentation());
  ASSERT_NE(shown, nullptr) << "the presentation keeps the layer's kind";
  EXPECT_EQ(shown->startPoint(), (CGPoint{0, 0.5}));
  EXPECT_EQ(shown->endPoint(), (CGPoint{1, 0.5}));
  // An endless group kept on completion stays under its key however long it runs.
  EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"skeletonAnimation"}));
}

TEST_F(CAAnimationTest, ALayerLeavingItsSuperlayerLosesTheAnimationsOfItsSubtree) {
  const auto parent = make<CALayer>();
  const auto child = make<CALayer>();
  const auto grandchild = make<CALayer>();
  parent->addSublayer(child);
  child->addSublayer(grandchild);
  const auto log = std::make_shared<StopLog>();
  for (const auto& layer : {child, grandchild}) {
    const auto spin = fade(0, 1, 1);
    spin->setRepeatCount(CAAnimation::infinity);
    spin->setDelegate(log);
    layer->add(spin, "spin");
  }
  const auto mover = make<CALayer>();
  mover->addSublayer(child);  // a move keeps them
  EXPECT_TRUE(grandchild->hasAnimations());

  // Leaving the superlayer with no new parent drops the animations of the layer and all its
  // sublayers; both stops come with the next ready work.
  child->removeFromSuperlayer();
  EXPECT_FALSE(child->hasAnimations());
  EXPECT_FALSE(grandchild->hasAnimations());
  clock.runReady();
  EXPECT_EQ(log->stops.size(), 2U);
}

TEST_F(CAAnimationTest, ADestroyedLayerEndsItsAnimationsUnfinished) {
  const auto log = std::make_shared<StopLog>();
  {
    const auto layer = make<CALayer>();
    const auto animation = fade(0, 1, 1);
    animation->setDelegate(log);
    layer->add(animation, "fade");
  }
  // The layer was destroyed before the one-second fade could finish, so its single stop reports
  // finished false.
  clock.advance(2);
  ASSERT_EQ(log->stops.size(), 1U);
  EXPECT_FALSE(log->stops[0].finished);
}

}  // namespace
}  // namespace platform
