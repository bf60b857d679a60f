/*
 * Tests the placeholder layer that ViewSkeletonLayer puts on a view to stand in for its content
 * while it loads. Most tests take a leaf view from a fixed-size container, add a placeholder with
 * a config from the SkeletonTest fixture, then read back its mask layer through
 * SkeletonViewProperties to check geometry, colours, animations and removal. Anything timed, such
 * as fades, deferred animation starts and text view scrolling, only happens when the fixture's
 * clock is advanced or runReady is called. Removal acts only on a view whose current config was
 * set first with setCurrentSkeletonConfig.
 */
#include "skeleton/layers/SkeletonLayer.h"

#include <gtest/gtest.h>

#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/quartzcore/animation/CAAnimationGroup.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/render/ViewRenderer.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonColors.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/layers/SkeletonAnimations.h"
#include "skeleton/layers/ViewSkeletonLayer.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::CABasicAnimation;
using platform::CAGradientLayer;
using platform::CALayer;
using platform::CGPoint;
using platform::CGRect;
using platform::make;
using platform::UIColor;
using platform::UIView;
using Properties = SkeletonViewProperties;

// Content of a fixed size, laid out by constraints.
class SizedView : public UIView {
public:
  // Autoresizing translation is turned off so that only the activated constraints place the view,
  // while its intrinsic size still asks for the fixed size.
  explicit SizedView(platform::CGSize size) : size_(size) { setTranslatesAutoresizingMaskIntoConstraints(false); }
  // Layout can squeeze the view below this size. The test below pins a 140-wide SizedView into a
  // 100-wide row.
  platform::CGSize intrinsicContentSize() const override { return size_; }

private:
  platform::CGSize size_;
};

// Gives null when the view has no skeleton layer recorded, so tests can assert on null instead of
// dereferencing an empty optional.
std::shared_ptr<CALayer> placeholderOf(const UIView& view) {
  const auto layer = Properties::skeletonLayer(view);
  return layer ? layer->maskLayer : nullptr;
}

// Gives null both for a missing animation and for one of another kind, such as a group, so one
// ASSERT_NE covers both cases.
std::shared_ptr<const CABasicAnimation> basic(const std::shared_ptr<const platform::CAAnimation>& animation) {
  return std::dynamic_pointer_cast<const CABasicAnimation>(animation);
}

// The base fixture supplies the clock and the solidConfig and cabinetConfig builders used
// throughout.
class SkeletonLayerTest : public testing::SkeletonTest {
protected:
  // A leaf view in a container, as views are when a skeleton covers them.
  std::shared_ptr<UIView> leaf(const CGRect& frame = {10, 20, 100, 40}) {
    // With the default frame {10, 20, 100, 40}, a placeholder is expected at {0, 0, 100, 40} in
    // the view's own coordinates.
    auto view = make<UIView>(frame);
    container->addSubview(view);
    return view;
  }

  const std::shared_ptr<UIView> container = make<UIView>(CGRect{0, 0, 390, 400});
};

TEST_F(SkeletonLayerTest, APlaceholderHangsFromTheTopLeftAboveTheViewsOwnLayers) {
  const auto view = leaf();
  view->addSubview(make<UIView>(CGRect{0, 0, 10, 10}));
  Properties::setSkeletonCornerRadius(*view, 8);

  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  const auto mask = placeholderOf(*view);
  ASSERT_NE(mask, nullptr);
  // The subview added above has its layer under this view's layer. Being last in the sublayers
  // means the placeholder is drawn over it.
  EXPECT_EQ(view->layer()->sublayers().back(), mask);
  EXPECT_EQ(mask->frame(), (CGRect{0, 0, 100, 40}));
  EXPECT_EQ(mask->anchorPoint(), (CGPoint{0, 0}));
  EXPECT_EQ(mask->cornerRadius(), 8);
  // A solid config gives a plain layer, not a gradient layer.
  EXPECT_EQ(dynamic_cast<CAGradientLayer*>(mask.get()), nullptr);
  EXPECT_EQ(Properties::skeletonStatus(*view), SkeletonStatus::on);
  // The skeleton layer keeps a weak reference back to the view that holds it.
  EXPECT_EQ(Properties::skeletonLayer(*view)->holder.lock(), view);
}

TEST_F(SkeletonLayerTest, ItsSizeTakesTheViewsOwnSizeConstraintsButNotItsContentSize) {
  const auto constrained = leaf({0, 0, 100, 40});
  const auto compressed = make<SizedView>(platform::CGSize{140, 40});
  const auto row = make<UIView>(CGRect{0, 100, 100, 40});
  container->addSubview(row);
  row->addSubview(compressed);
  platform::NSLayoutConstraint::activateConstraints({
      compressed->leadingAnchor()->constraintEqualToAnchor(row->leadingAnchor()),
      compressed->trailingAnchor()->constraintEqualToAnchor(row->trailingAnchor()),
      compressed->topAnchor()->constraintEqualToAnchor(row->topAnchor()),
  });
  container->layoutIfNeeded();
  // Layout has squeezed the 140-wide intrinsic size down to the row's 100.
  ASSERT_EQ(compressed->frame().size.width, 100);
  // Its width asked for, not laid out yet.
  constrained->widthAnchor()->constraintEqualToConstant(140)->setActive(true);

  // The constrained view's frame is still 100 wide. Its placeholder must take 140 from the active
  // width constraint. The compressed view must keep its laid-out 100 and ignore its intrinsic 140.
  ViewSkeletonLayer::addSkeletonLayer(*constrained, solidConfig());
  ViewSkeletonLayer::addSkeletonLayer(*compressed, solidConfig());

  EXPECT_EQ(placeholderOf(*constrained)->bounds().size.width, 140);
  EXPECT_EQ(placeholderOf(*compressed)->bounds().size.width, 100);
}

// Found in the drawn picture, not in the placeholder's geometry.
TEST_F(SkeletonLayerTest, InATrailingStackALabelsBarsAreDrawnInsideTheLabel) {
  // Vertical and trailing alignment push a narrower label to the right edge: 390 − 150 gives x =
  // 240.
  const auto stack = make<platform::UIStackView>(CGRect{0, 0, 390, 80});
  stack->setAxis(platform::UILayoutConstraintAxis::vertical);
  stack->setAlignment(platform::UIStackViewAlignment::trailing);
  const auto label = make<platform::UILabel>();
  label->setText("Loaded text");
  label->setNumberOfLines(2);
  stack->addArrangedSubview(label);
  label->widthAnchor()->constraintEqualToConstant(150)->setActive(true);
  stack->layoutIfNeeded();
  const CGRect shown = label->frame();
  ASSERT_EQ(shown.origin.x, 240) << "the stack puts the label at its trailing edge";
  // Pure red bars make the placeholder's pixels easy to pick out in the rendered picture.
  SkeletonConfig red = solidConfig();
  red.colors = {UIColor::withRed(1, 0, 0, 1)};

  ViewSkeletonLayer::addSkeletonLayer(*label, red);
  // At scale 1, one pixel is one point, so pixel coordinates can be tested against the label's
  // frame directly.
  const auto picture = platform::ViewRenderer::render(*stack, 1);

  int inside = 0;
  int outside = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const auto pixel = picture.pixel(x, y);
      // Loose thresholds count strongly red, nearly opaque pixels as bar pixels and allow some
      // blending at the edges.
      if (pixel.red > 200 && pixel.green < 60 && pixel.blue < 60 && pixel.alpha > 200) {
        // Each pixel is tested by its centre. Column 239 (centre 239.5) falls outside a label
        // starting at 240, and column 240 (centre 240.5) falls inside.
        ++(shown.contains({x + 0.5, y + 0.5}) ? inside : outside);
      }
    }
  }
  EXPECT_GT(inside, 0) << "the bars are drawn";
  EXPECT_EQ(outside, 0) << "no bar outside the label";
}

TEST_F(SkeletonLayerTest, AGradientPlaceholderTakesEveryColourForTheViewsStyle) {
  const auto view = leaf();
  // Forcing dark style checks that colours are resolved against this view's traits, not the
  // default appearance.
  view->setOverrideUserInterfaceStyle(platform::UIUserInterfaceStyle::dark);
  const auto& colors = SkeletonAppearance::shared().gradient.gradientColors;

  ViewSkeletonLayer::addSkeletonLayer(*view, cabinetConfig());

  const auto gradient = std::dynamic_pointer_cast<CAGradientLayer>(placeholderOf(*view));
  ASSERT_NE(gradient, nullptr);
  // The shared gradient appearance is expected to have three colours, each resolved with the
  // view's trait collection.
  ASSERT_EQ(gradient->colors().size(), 3U);
  for (std::size_t index = 0; index < 3; ++index) {
    EXPECT_TRUE(platform::CGColorEqualToColor(gradient->colors()[index],
                                              colors[index]->resolvedColor(view->traitCollection())->cgColor()));
  }
  // The first gradient colour is also the default skeleton colour in its dark form.
  EXPECT_TRUE(platform::CGColorEqualToColor(
      gradient->colors()[0], SkeletonColors::skeletonDefault()
                                 ->resolvedColor({.userInterfaceStyle = platform::UIUserInterfaceStyle::dark})
                                 ->cgColor()));
}

TEST_F(SkeletonLayerTest, AnUpdateRecoloursForTheNewStyleAndAnEmptyListClearsASolidColour) {
  const auto view = leaf();
  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());
  const auto mask = placeholderOf(*view);
  // The colour taken in the default style, kept to show the update changes it.
  const auto light = mask->backgroundColor();

  view->setOverrideUserInterfaceStyle(platform::UIUserInterfaceStyle::dark);
  // Only an update resolves the colour again for the view's new style. Changing the style alone is
  // not enough.
  ViewSkeletonLayer::updateSkeletonLayer(*view, solidConfig());
  EXPECT_FALSE(platform::CGColorEqualToColor(mask->backgroundColor(), light));
  EXPECT_TRUE(platform::CGColorEqualToColor(
      mask->backgroundColor(), SkeletonColors::skeletonDefault()->resolvedColor(view->traitCollection())->cgColor()));

  SkeletonConfig colourless = solidConfig();
  colourless.colors.clear();
  ViewSkeletonLayer::updateSkeletonLayer(*view, colourless);
  // An empty colour list leaves the solid placeholder with no background at all rather than a
  // fallback colour.
  EXPECT_EQ(mask->backgroundColor(), nullptr);
}

TEST_F(SkeletonLayerTest, AnUpdateResizesThePlaceholderToTheView) {
  const auto view = leaf();
  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  view->setFrame({10, 20, 160, 50});
  ViewSkeletonLayer::updateSkeletonLayer(*view, solidConfig());

  // The placeholder takes the view's new size with its origin kept at zero, not the frame's {10,
  // 20} origin.
  EXPECT_EQ(placeholderOf(*view)->bounds(), (CGRect{0, 0, 160, 50}));
}

TEST_F(SkeletonLayerTest, RemovalWithoutATransitionClearsAtOnce) {
  const auto view = leaf();
  // Removal needs a current config on the view. See the test further down where it is missing.
  Properties::setCurrentSkeletonConfig(*view, solidConfig());
  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());
  const auto mask = placeholderOf(*view);

  ViewSkeletonLayer::removeSkeletonLayer(*view);

  // With no transition, the layer is detached and both stored properties are cleared before the
  // call returns.
  EXPECT_EQ(mask->superlayer(), nullptr);
  EXPECT_FALSE(Properties::skeletonLayer(*view).has_value());
  EXPECT_FALSE(Properties::currentSkeletonConfig(*view).has_value());
  EXPECT_EQ(Properties::skeletonStatus(*view), SkeletonStatus::off);
}

TEST_F(SkeletonLayerTest, ACrossDissolveFadesInAndOutAndClearsAtTheFadesEnd) {
  const auto view = leaf();
  SkeletonConfig config = solidConfig(SkeletonTransitionStyle::crossDissolve(0.25));
  Properties::setCurrentSkeletonConfig(*view, config);
  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  const auto mask = placeholderOf(*view);
  // A cross dissolve of 0.25 adds an opacity fade from 0 to 1 under this key, lasting the
  // transition's duration.
  const auto fadeIn = basic(mask->animation("setOpacityAnimation"));
  ASSERT_NE(fadeIn, nullptr);
  EXPECT_EQ(fadeIn->keyPath(), "opacity");
  EXPECT_EQ(fadeIn->fromValue(), platform::CAAnimationValue(0.0));
  EXPECT_EQ(fadeIn->toValue(), platform::CAAnimationValue(1.0));
  EXPECT_EQ(fadeIn->duration(), 0.25);
  // At 0.3, the fade-in is over before the hide starts.
  clock.advance(0.3);

  ViewSkeletonLayer::removeSkeletonLayer(*view);
  // The status turns off at once, even though the layer stays on screen until the fade ends.
  EXPECT_EQ(Properties::skeletonStatus(*view), SkeletonStatus::off);
  // The fade-out replaces the fade-in under the same key and runs toward 0.
  EXPECT_EQ(basic(mask->animation("setOpacityAnimation"))->toValue(), platform::CAAnimationValue(0.0));
  // At 0.2 into a 0.25 fade, the layer and its stored properties are still there.
  clock.advance(0.2);
  EXPECT_EQ(mask->superlayer(), view->layer());
  EXPECT_TRUE(Properties::skeletonLayer(*view).has_value());
  EXPECT_TRUE(Properties::currentSkeletonConfig(*view).has_value());

  // At 0.3 total, the fade has ended, so the layer and the stored state go.
  clock.advance(0.1);
  EXPECT_EQ(mask->superlayer(), nullptr);
  EXPECT_FALSE(Properties::skeletonLayer(*view).has_value());
  EXPECT_FALSE(Properties::currentSkeletonConfig(*view).has_value());
  // The layer's own opacity still reads 1, so only the animation carries the fade.
  EXPECT_EQ(mask->opacity(), 1);
}

// A skeleton shown again while the last one fades out is the view's from
// then on: the fade's end takes only its own layer away.
TEST_F(SkeletonLayerTest, ASkeletonShownAgainDuringTheFadeOutStaysAndCanBeHidden) {
  const auto view = leaf();
  const SkeletonConfig config = solidConfig(SkeletonTransitionStyle::crossDissolve(0.25));
  Properties::setCurrentSkeletonConfig(*view, config);
  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  clock.advance(0.3);
  const auto faded = placeholderOf(*view);
  ViewSkeletonLayer::removeSkeletonLayer(*view);

  // Re-showing 0.1 into the 0.25 fade-out gives the view a new placeholder while the old one is
  // still fading.
  clock.advance(0.1);
  Properties::setCurrentSkeletonConfig(*view, config);
  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  const auto shownAgain = placeholderOf(*view);
  // Enough time for the first fade-out to end (0.4 after its start). It must detach only the faded
  // layer.
  clock.advance(0.3);

  EXPECT_EQ(faded->superlayer(), nullptr);
  EXPECT_EQ(placeholderOf(*view), shownAgain);
  EXPECT_TRUE(Properties::currentSkeletonConfig(*view).has_value());
  EXPECT_EQ(Properties::skeletonStatus(*view), SkeletonStatus::on);

  ViewSkeletonLayer::removeSkeletonLayer(*view);
  // A second hide of the new placeholder runs its own fade and clears it normally.
  clock.advance(0.3);
  EXPECT_EQ(shownAgain->superlayer(), nullptr);
  EXPECT_FALSE(Properties::skeletonLayer(*view).has_value());
}

TEST_F(SkeletonLayerTest, WithoutAConfigurationRemovalLeavesThePlaceholder) {
  const auto view = leaf();
  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  // No current config was set, so removal does nothing: the placeholder stays attached and the
  // status stays on.
  ViewSkeletonLayer::removeSkeletonLayer(*view);

  EXPECT_NE(placeholderOf(*view)->superlayer(), nullptr);
  EXPECT_EQ(Properties::skeletonStatus(*view), SkeletonStatus::on);
}

TEST_F(SkeletonLayerTest, AGradientSlidesWithTheViewsLayoutDirection) {
  const auto leftToRight = leaf();
  const auto rightToLeft = leaf();
  // Forcing right to left should mirror the horizontal slide.
  rightToLeft->setSemanticContentAttribute(platform::UISemanticContentAttribute::forceRightToLeft);
  SkeletonConfig config = cabinetConfig();
  config.transition = SkeletonTransitionStyle::none();

  ViewSkeletonLayer::addSkeletonLayer(*leftToRight, config);
  ViewSkeletonLayer::addSkeletonLayer(*rightToLeft, config);
  // Animations start on a later turn of the clock, not inside addSkeletonLayer.
  clock.runReady();

  const auto startPointOf = [](const UIView& view) {
    const auto group = std::dynamic_pointer_cast<const platform::CAAnimationGroup>(
        placeholderOf(view)->animation("skeletonAnimation"));
    // The group's first animation is the one that moves the gradient's start point.
    return group ? basic(group->animations().front()) : nullptr;
  };
  ASSERT_NE(startPointOf(*leftToRight), nullptr);
  // Left to right starts the start point one layer to the left at x = −1, and right to left starts
  // it at x = 1.
  EXPECT_EQ(startPointOf(*leftToRight)->fromValue(), platform::CAAnimationValue(CGPoint{-1, 0.5}));
  ASSERT_NE(startPointOf(*rightToLeft), nullptr);
  EXPECT_EQ(startPointOf(*rightToLeft)->fromValue(), platform::CAAnimationValue(CGPoint{1, 0.5}));
  EXPECT_TRUE(Properties::isSkeletonAnimated(*leftToRight));
}

TEST_F(SkeletonLayerTest, ASolidPlaceholderPulsesToItsComplement) {
  const auto view = leaf();

  // The second argument turns animation on with no transition, so the pulse can start as soon as
  // the clock runs.
  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig(SkeletonTransitionStyle::none(), true));
  clock.runReady();

  const auto mask = placeholderOf(*view);
  const auto pulse = basic(mask->animation("skeletonAnimation"));
  ASSERT_NE(pulse, nullptr);
  EXPECT_EQ(pulse->keyPath(), "backgroundColor");
  EXPECT_EQ(pulse->fromValue(), platform::CAAnimationValue(mask->backgroundColor()));
  // The pulse target is derived from the layer's current background colour, not from a fixed
  // colour.
  const auto complement = SkeletonColors::complementaryColor(make<UIColor>(mask->backgroundColor()));
  EXPECT_EQ(pulse->toValue(), platform::CAAnimationValue(complement->cgColor()));
  EXPECT_EQ(pulse->duration(), 1);
  EXPECT_TRUE(pulse->autoreverses());
  EXPECT_EQ(pulse->repeatCount(), platform::CAAnimation::infinity);
  // It repeats forever, reversing each time, for 1 second each way, and is never removed on its
  // own.
  EXPECT_FALSE(pulse->isRemovedOnCompletion());
}

TEST_F(SkeletonLayerTest, APlaceholderWithoutAColourDoesNotPulse) {
  const auto view = leaf();
  SkeletonConfig colourless = solidConfig(SkeletonTransitionStyle::none(), true);
  colourless.colors.clear();

  ViewSkeletonLayer::addSkeletonLayer(*view, colourless);
  clock.runReady();

  // With no background colour there is nothing to pulse from, so no animation is added.
  EXPECT_EQ(placeholderOf(*view)->animation("skeletonAnimation"), nullptr);
}

TEST_F(SkeletonLayerTest, TheAnimatedMarkFollowsTheRunningAnimation) {
  const auto view = leaf();
  SkeletonConfig animated = solidConfig(SkeletonTransitionStyle::none(), true);
  ViewSkeletonLayer::addSkeletonLayer(*view, animated);
  clock.runReady();
  // The animated mark is only set once the deferred start has run.
  ASSERT_TRUE(Properties::isSkeletonAnimated(*view));

  // A restart replaces the running animation: the mark stays.
  ViewSkeletonLayer::updateSkeletonLayer(*view, animated);
  // The restart also runs deferred, so the clock is advanced before checking the mark again.
  clock.advance(0.1);
  EXPECT_TRUE(Properties::isSkeletonAnimated(*view));
  EXPECT_NE(placeholderOf(*view)->animation("skeletonAnimation"), nullptr);

  SkeletonConfig still = animated;
  still.animated = false;
  // Updating with animation turned off removes the running animation and clears the mark once the
  // clock runs.
  ViewSkeletonLayer::updateSkeletonLayer(*view, still);
  clock.advance(0.1);
  EXPECT_FALSE(Properties::isSkeletonAnimated(*view));
  EXPECT_EQ(placeholderOf(*view)->animation("skeletonAnimation"), nullptr);
}

TEST_F(SkeletonLayerTest, AFadeInThatEndsAfterAHideStartsNoAnimation) {
  const auto view = leaf();
  const SkeletonConfig config = cabinetConfig();
  Properties::setCurrentSkeletonConfig(*view, config);
  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  const auto mask = placeholderOf(*view);
  // At 0.1, the placeholder is still fading in when it is hidden.
  clock.advance(0.1);

  ViewSkeletonLayer::removeSkeletonLayer(*view);
  // The animation that would follow the fade-in must not start on a layer that is being hidden.
  clock.advance(0.5);

  EXPECT_FALSE(Properties::isSkeletonAnimated(*view));
  EXPECT_EQ(mask->animation("skeletonAnimation"), nullptr);
}

TEST_F(SkeletonLayerTest, ATextViewIsScrolledBackToTheTopOnceItsPlaceholderIsIn) {
  const auto textView = make<platform::UITextView>(CGRect{0, 0, 200, 100});
  container->addSubview(textView);
  textView->setContentSize({200, 400});
  textView->setContentOffset({0, 120});

  ViewSkeletonLayer::addSkeletonLayer(*textView, solidConfig());
  // Right after adding, the offset is untouched. The scroll back to the top waits for the clock.
  EXPECT_EQ(textView->contentOffset(), (CGPoint{0, 120}));
  clock.runReady();

  EXPECT_EQ(textView->contentOffset(), (CGPoint{0, 0}));
}

TEST_F(SkeletonLayerTest, SlidingAnimationsMoveBothPointsOneLayerAcross) {
  struct Case {
    GradientDirection direction;
    CGPoint startFrom, startTo, endFrom, endTo;
  };
  // Each slide moves both points by two units along its axis, keeping them one layer apart. For
  // leftRight, the start point goes from −1 to 1 while the end point goes from 0 to 2. Each
  // reversed direction swaps the from and to values.
  const Case cases[] = {
      {GradientDirection::leftRight, {-1, 0.5}, {1, 0.5}, {0, 0.5}, {2, 0.5}},
      {GradientDirection::rightLeft, {1, 0.5}, {-1, 0.5}, {2, 0.5}, {0, 0.5}},
      {GradientDirection::topBottom, {0.5, -1}, {0.5, 1}, {0.5, 0}, {0.5, 2}},
      {GradientDirection::bottomTop, {0.5, 1}, {0.5, -1}, {0.5, 2}, {0.5, 0}},
      {GradientDirection::topLeftBottomRight, {-1, -1}, {1, 1}, {0, 0}, {2, 2}},
      {GradientDirection::bottomRightTopLeft, {1, 1}, {-1, -1}, {2, 2}, {0, 0}},
  };
  for (const Case& each : cases) {
    const auto group = std::dynamic_pointer_cast<platform::CAAnimationGroup>(
        SkeletonAnimationBuilder::makeSlidingAnimation(each.direction, 1.5, true));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->animations().size(), 2U);
    const auto start = basic(group->animations()[0]);
    const auto end = basic(group->animations()[1]);
    // Failure messages name the case by its enum value, since the loop checks every direction in
    // one test.
    const auto where = "direction " + std::to_string(static_cast<int>(each.direction));
    EXPECT_EQ(start->keyPath(), "startPoint") << where;
    EXPECT_EQ(start->fromValue(), platform::CAAnimationValue(each.startFrom)) << where;
    EXPECT_EQ(start->toValue(), platform::CAAnimationValue(each.startTo)) << where;
    EXPECT_EQ(end->keyPath(), "endPoint") << where;
    EXPECT_EQ(end->fromValue(), platform::CAAnimationValue(each.endFrom)) << where;
    EXPECT_EQ(end->toValue(), platform::CAAnimationValue(each.endTo)) << where;
    EXPECT_EQ(group->duration(), 1.5);
    EXPECT_TRUE(group->autoreverses());
    EXPECT_EQ(group->repeatCount(), platform::CAAnimation::infinity);
    EXPECT_FALSE(group->isRemovedOnCompletion());
    // The group's timing is checked against a fresh ease-in function by comparing their two
    // control points.
    const platform::CAMediaTimingFunction easeIn(platform::CAMediaTimingFunctionName::easeIn);
    ASSERT_NE(group->timingFunction(), nullptr);
    EXPECT_EQ(group->timingFunction()->controlPoint1(), easeIn.controlPoint1());
    EXPECT_EQ(group->timingFunction()->controlPoint2(), easeIn.controlPoint2());
  }
}

}  // namespace
}  // namespace morvik
