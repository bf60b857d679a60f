#include <gtest/gtest.h>

#include "platform/quartzcore/CAGradientLayer.h"
#include "platform/quartzcore/animation/CABasicAnimation.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextView.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/layers/ViewSkeletonLayer.h"
#include "skeleton/text/LabelSkeletonHeight.h"
#include "skeleton/text/MultilinesLayers.h"
#include "skeleton/text/SkeletonMultilineLayerBuilder.h"
#include "skeleton/text/SkeletonTextNode.h"
#include "skeleton/text/SkeletonTextProperties.h"
#include "tests/skeleton/SkeletonTest.h"
#include "tests/support/FixedAdvanceTextEngine.h"

namespace morvik {
namespace {

using platform::CALayer;
using platform::CGRect;
using platform::make;
using platform::NSTextAlignment;
using platform::UIFont;
using platform::UILabel;
using platform::UITextView;
using platform::UIView;
using Properties = SkeletonViewProperties;
using Text = SkeletonTextProperties;

// Returns the bar frames in the order skeletonSublayers gives them, top line first in these tests.
// It dereferences the view's skeleton layer, so call it only after a skeleton has been added.
std::vector<CGRect> lineFrames(const UIView& view) {
  std::vector<CGRect> frames;
  for (const auto& line : MultilinesLayers::skeletonSublayers(*Properties::skeletonLayer(view)->maskLayer)) {
    frames.push_back(line->frame());
  }
  return frames;
}

// The helpers add each view to the container so it has a superview. The label gets text and a line
// count. The text view gets neither, so its line count stays its own, which the inherited case
// below shows to be -1.
class MultilineTextTest : public testing::SkeletonTest {
protected:
  std::shared_ptr<UILabel> label(int numberOfLines, const CGRect& frame) {
    auto view = make<UILabel>(frame);
    view->setNumberOfLines(numberOfLines);
    view->setText("Loaded text");
    container->addSubview(view);
    return view;
  }
  std::shared_ptr<UITextView> textView(const CGRect& frame) {
    auto view = make<UITextView>(frame);
    container->addSubview(view);
    return view;
  }

  // Fonts measure by hand: a line is 1.2 times the size.
  testing::ScopedTextEngine engine;
  // 390 wide and 400 high, large enough for every view the tests make.
  const std::shared_ptr<UIView> container = make<UIView>(CGRect{0, 0, 390, 400});
};

TEST_F(MultilineTextTest, ALabelGetsOneBarPerLineWithAShorterLastOne) {
  const auto view = label(3, {0, 0, 200, 65});

  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  // Each bar is 15 high and bars start 25 apart, so the default spacing is 10. The last bar is 140
  // of 200 wide, 70 percent.
  EXPECT_EQ(lineFrames(*view), (std::vector<CGRect>{{0, 0, 200, 15}, {0, 25, 200, 15}, {0, 50, 140, 15}}));
  for (const auto& line : MultilinesLayers::skeletonSublayers(*Properties::skeletonLayer(*view)->maskLayer)) {
    EXPECT_EQ(line->name(), "SkeletonSubLayersName");
    EXPECT_TRUE(line->masksToBounds());
    EXPECT_NE(line->backgroundColor(), nullptr);
  }
  // The colour is carried by the bars, so the mask itself has no background while it has lines.
  EXPECT_EQ(Properties::skeletonLayer(*view)->maskLayer->backgroundColor(), nullptr);
}

TEST_F(MultilineTextTest, LinesTakeTheViewsSpacingPaddingFillAndCorners) {
  const auto view = label(2, {0, 0, 200, 60});
  Text::setSkeletonLineSpacing(*view, 4);
  Text::setPaddingInsets(*view, {5, 10, 5, 20});
  Text::setLastLineFillPercent(*view, 50);
  Text::setLinesCornerRadius(*view, 7);

  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  // The insets read top 5, left 10, bottom 5, right 20. The first bar starts at (10, 5) and is 200
  // - 10 - 20 = 170 wide. The second starts at 5 + 15 + 4 = 24 and is 50 percent of 170, which is
  // 85.
  EXPECT_EQ(lineFrames(*view), (std::vector<CGRect>{{10, 5, 170, 15}, {10, 24, 85, 15}}));
  // The corner radius reaches each bar, including the last.
  EXPECT_EQ(MultilinesLayers::skeletonSublayers(*Properties::skeletonLayer(*view)->maskLayer).back()->cornerRadius(),
            7);
}

TEST_F(MultilineTextTest, AnyNumberOfLinesIsAsManyAsFit) {
  struct Case {
    const char* name;
    platform::CGFloat height;
    std::size_t lines;
  };
  // A line takes 15 plus 10 of spacing, 25 in all. 100 / 25 = 4, 87.5 / 25 = 3.5 rounds up to 4,
  // and 12 / 25 = 0.48 rounds to 0.
  const Case cases[] = {
      {"100 / 25 lines", 100, 4},
      {"halves round away from zero", 87.5, 4},
      {"less than half a line", 12, 0},
  };
  for (const Case& each : cases) {
    const auto view = textView({0, 0, 200, each.height});
    ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());
    const auto mask = Properties::skeletonLayer(*view)->maskLayer;
    EXPECT_EQ(MultilinesLayers::skeletonSublayers(*mask).size(), each.lines) << each.name;
    // With no bars to carry the colour, the mask gets the background itself.
    if (each.lines == 0) {
      EXPECT_NE(mask->backgroundColor(), nullptr) << "without lines the placeholder is one block";
    }
  }
}

TEST_F(MultilineTextTest, LinesSoThinThatTheyAddUpToNothingAreNoMoreThanThePoints) {
  const auto view = textView({0, 0, 200, 100});
  Text::setTextLineHeight(*view, SkeletonTextLineHeight::fixed(1e-12));
  Text::setSkeletonLineSpacing(*view, 0);

  ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());

  // 100 / 1e-12 would call for about 1e14 bars; the count is held to the view's height in points,
  // 100 here.
  EXPECT_EQ(MultilinesLayers::skeletonSublayers(*Properties::skeletonLayer(*view)->maskLayer).size(), 100U);
}

TEST_F(MultilineTextTest, ASingleLineIsABarUnlessTheAppearanceDrawsItAsABlock) {
  const auto bar = label(1, {0, 0, 200, 30});
  ViewSkeletonLayer::addSkeletonLayer(*bar, solidConfig());
  EXPECT_EQ(lineFrames(*bar).size(), 1U);

  // From here on, a one-line view is drawn as a single block rather than as a bar.
  SkeletonAppearance::shared().renderSingleLineAsView = true;
  const auto block = label(1, {0, 40, 200, 30});
  ViewSkeletonLayer::addSkeletonLayer(*block, solidConfig());
  EXPECT_TRUE(lineFrames(*block).empty());
  const auto forcedOne = textView({0, 80, 200, 30});
  Text::setSkeletonTextNumberOfLines(*forcedOne, 1);
  // A text view whose line count is forced to 1 has no line node at all while this setting is on.
  EXPECT_FALSE(SkeletonTextNode::withLines(*forcedOne).has_value());
}

TEST_F(MultilineTextTest, TheLastLineIsAlignedByTheFirstLayoutPass) {
  struct Case {
    NSTextAlignment alignment;
    bool rightToLeft;
    platform::CGFloat x;
  };
  // The last bar is 140 wide in a 200-wide label. Centred gives (200 - 140) / 2 = 30 and right
  // gives 200 - 140 = 60. Natural follows the layout direction, an explicit left stays at 0 even
  // right to left, and justified stays at 0.
  const Case cases[] = {
      {NSTextAlignment::center, false, 30}, {NSTextAlignment::right, false, 60}, {NSTextAlignment::natural, false, 0},
      {NSTextAlignment::natural, true, 60}, {NSTextAlignment::left, true, 0},    {NSTextAlignment::justified, false, 0},
  };
  for (const Case& each : cases) {
    const auto view = label(2, {0, 0, 200, 40});
    view->setTextAlignment(each.alignment);
    if (each.rightToLeft) {
      view->setSemanticContentAttribute(platform::UISemanticContentAttribute::forceRightToLeft);
    }
    ViewSkeletonLayer::addSkeletonLayer(*view, solidConfig());
    const auto where =
        "alignment " + std::to_string(static_cast<int>(each.alignment)) + (each.rightToLeft ? " right to left" : "");
    // Building places every bar at x 0; only the layout pass in updateBounds moves the last one.
    EXPECT_EQ(lineFrames(*view).back().origin.x, 0) << where << ": as built";

    Properties::skeletonLayer(*view)->updateBounds();

    EXPECT_EQ(lineFrames(*view).back(), (CGRect{each.x, 25, 140, 15})) << where;
  }
}

TEST_F(MultilineTextTest, ALabelsLinesAreCentredVerticallyAndATextViewsStartAtTheTop) {
  const auto labelView = label(3, {0, 0, 200, 100});
  const auto text = textView({0, 0, 200, 100});
  Text::setSkeletonTextNumberOfLines(*text, 3);
  ViewSkeletonLayer::addSkeletonLayer(*labelView, solidConfig());
  ViewSkeletonLayer::addSkeletonLayer(*text, solidConfig());

  Properties::skeletonLayer(*labelView)->updateBounds();
  Properties::skeletonLayer(*text)->updateBounds();

  // Three bars of 15 with two gaps of 10 span 65, so the label centres them at (100 - 65) / 2 =
  // 17.5.
  EXPECT_EQ(lineFrames(*labelView).front().origin.y, 17.5);
  EXPECT_EQ(lineFrames(*text).front().origin.y, 0);
}

TEST_F(MultilineTextTest, TheLineHeightComesFromTheSettingTheFontOrTheConstraints) {
  const auto fromFont = label(2, {0, 0, 200, 100});
  fromFont->setFont(UIFont::systemFont(20));
  Text::setUseFontLineHeight(*fromFont, true);
  // A font of 20 gives 20 × 1.2 = 24.
  EXPECT_EQ(SkeletonTextNode::of(*fromFont)->estimatedLineHeight, 24);

  fromFont->setAttributedText(make<platform::NSAttributedString>(
      "Attributed", platform::NSAttributedStringAttributes{.font = UIFont::systemFont(10)}));
  // The attributed text's font replaces the one set earlier: 10 × 1.2 = 12.
  EXPECT_EQ(SkeletonTextNode::of(*fromFont)->estimatedLineHeight, 12);

  const auto fromConstraints = label(3, {0, 0, 200, 100});
  fromConstraints->heightAnchor()->constraintEqualToConstant(60)->setActive(true);
  Text::setTextLineHeight(*fromConstraints, SkeletonTextLineHeight::relativeToConstraints());
  // A 60-point height constraint shared by 3 lines gives 20 each.
  EXPECT_EQ(SkeletonTextNode::of(*fromConstraints)->estimatedLineHeight, 20);
  fromConstraints->setNumberOfLines(0);
  // With zero lines the height no longer follows the constraint and is 15, as in the other tests.
  EXPECT_EQ(SkeletonTextNode::of(*fromConstraints)->estimatedLineHeight, 15);

  const auto fontless = textView({0, 0, 200, 100});
  Text::setUseFontLineHeight(*fontless, true);
  // A text view with no font gets 15 under both settings.
  EXPECT_EQ(SkeletonTextNode::of(*fontless)->estimatedLineHeight, 15);
  Text::setTextLineHeight(*fontless, SkeletonTextLineHeight::relativeToConstraints());
  EXPECT_EQ(SkeletonTextNode::of(*fontless)->estimatedLineHeight, 15);
}

TEST_F(MultilineTextTest, TheNumberOfLinesIsTheViewsOrTheCallersWithinBounds) {
  struct Case {
    const char* name;
    SkeletonTextNumberOfLines requested;
    int label;
    int textView;
  };
  // The label was given 4 lines and the text view keeps its own -1. A label never goes below 0
  // except that -1 becomes 1, while a text view keeps -1 and turns -5 into 1.
  const Case cases[] = {
      {"inherited", SkeletonTextNumberOfLines::inherited(), 4, -1},
      {"custom 2", 2, 2, 2},
      {"custom 0", 0, 0, 0},
      {"custom -1", -1, 1, -1},
      {"custom -5", -5, 1, 1},
  };
  for (const Case& each : cases) {
    const auto labelView = label(4, {0, 0, 100, 20});
    const auto text = textView({0, 0, 100, 20});
    Text::setSkeletonTextNumberOfLines(*labelView, each.requested);
    Text::setSkeletonTextNumberOfLines(*text, each.requested);
    EXPECT_EQ(SkeletonTextNode::of(*labelView)->estimatedNumberOfLines, each.label) << each.name;
    EXPECT_EQ(SkeletonTextNode::of(*text)->estimatedNumberOfLines, each.textView) << each.name;
  }
  // A plain view holds no text, so it has no node.
  EXPECT_FALSE(SkeletonTextNode::of(*container).has_value());
}

TEST_F(MultilineTextTest, ATwoLineLabelTooShortGetsATemporaryHeightAndItsOwnBack) {
  const auto view = label(2, {0, 0, 200, 20});
  const auto own = view->heightAnchor()->constraintEqualToConstant(20);
  own->setActive(true);

  skeletonise(*view, solidConfig());

  const auto added = LabelSkeletonHeight::skeletonHeightConstraints(*view);
  ASSERT_EQ(added.size(), 1U);
  // Two lines of 15 and one gap of 10 need 40, more than the 20 the label was given.
  EXPECT_EQ(added.front()->constant(), 40);
  // The identifier carries the added constant.
  EXPECT_EQ(added.front()->identifier(), "Skeleton.Constraint.Height.40.0");
  EXPECT_TRUE(added.front()->isActive());
  // The label's own constraint is turned off while the taller one holds, so the two never
  // conflict.
  EXPECT_FALSE(own->isActive());
  EXPECT_EQ(Properties::skeletonLayer(*view)->maskLayer->bounds().size.height, 40);
  EXPECT_EQ(lineFrames(*view).size(), 2U);

  unskeletonise(*view, SkeletonTransitionStyle::none());

  // Hiding turns the label's own constraint back on, and the lists of added and backed-up
  // constraints are left empty.
  EXPECT_TRUE(own->isActive());
  EXPECT_FALSE(added.front()->isActive());
  EXPECT_TRUE(LabelSkeletonHeight::skeletonHeightConstraints(*view).empty());
  EXPECT_TRUE(Text::backupHeightConstraints(*view).empty());
}

TEST_F(MultilineTextTest, ALabelTallEnoughOrOfOneLineKeepsItsHeight) {
  const auto tall = label(2, {0, 0, 200, 60});
  // A one-line label keeps its height even at 5 points, below the 15 of one line.
  const auto single = label(1, {0, 0, 200, 5});

  skeletonise(*tall, solidConfig());
  skeletonise(*single, solidConfig());

  EXPECT_TRUE(LabelSkeletonHeight::skeletonHeightConstraints(*tall).empty());
  EXPECT_TRUE(LabelSkeletonHeight::skeletonHeightConstraints(*single).empty());
}

TEST_F(MultilineTextTest, AnEmptyLabelInAStackThatGaveItNoHeightGetsASpace) {
  const auto stack = make<platform::UIStackView>(CGRect{0, 0, 200, 0});
  const auto view = make<UILabel>();
  view->setNumberOfLines(0);
  stack->addArrangedSubview(view);

  skeletonise(*view, solidConfig());

  // The text is set to a single space.
  EXPECT_EQ(view->text(), " ");
}

TEST_F(MultilineTextTest, GradientLinesAnimateOneByOne) {
  const auto view = label(3, {0, 0, 200, 65});
  SkeletonConfig config = cabinetConfig();
  config.transition = SkeletonTransitionStyle::none();

  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  // Queued work is run before the animations are checked.
  clock.runReady();

  const auto mask = Properties::skeletonLayer(*view)->maskLayer;
  // Each bar carries its own animation under the key, while the mask has none.
  EXPECT_EQ(mask->animation("skeletonAnimation"), nullptr);
  for (const auto& line : MultilinesLayers::skeletonSublayers(*mask)) {
    const auto gradient = std::dynamic_pointer_cast<platform::CAGradientLayer>(line);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->colors().size(), 3U);
    EXPECT_NE(line->animation("skeletonAnimation"), nullptr);
  }
}

TEST_F(MultilineTextTest, AHostsAnimationThatTakesItsLineOutLeavesTheOtherLinesTheirTurn) {
  const auto view = label(3, {0, 0, 200, 65});
  SkeletonConfig config = solidConfig(SkeletonTransitionStyle::none(), true);
  std::vector<std::shared_ptr<CALayer>> animated;
  config.animation = [&animated](const std::shared_ptr<CALayer>& line) -> std::shared_ptr<platform::CAAnimation> {
    animated.push_back(line);
    // The callback takes each bar out of the mask while it is being animated.
    line->removeFromSuperlayer();
    return platform::make<platform::CABasicAnimation>("opacity");
  };
  ViewSkeletonLayer::addSkeletonLayer(*view, config);
  const auto lines = MultilinesLayers::skeletonSublayers(*Properties::skeletonLayer(*view)->maskLayer);

  clock.runReady();

  // Every bar captured before the run was still offered to the callback, in the same order, even
  // though the earlier ones had left.
  EXPECT_EQ(animated, lines);
}

TEST_F(MultilineTextTest, ABuilderMissingAValueBuildsNothing) {
  SkeletonMultilineLayerBuilder builder;
  builder.skeletonType = SkeletonType::solid;
  builder.index = 0;
  builder.height = 15;
  builder.width = 100;
  // Without a corner radius build returns null; setting it is enough for a bar to be built.
  EXPECT_EQ(builder.build(), nullptr);

  builder.cornerRadius = 3;
  EXPECT_NE(builder.build(), nullptr);
}

}  // namespace
}  // namespace morvik
