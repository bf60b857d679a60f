/*
 * Checks the per-view skeleton settings and the shared appearance: the defaults a fresh view
 * reads, settings stored per view, falling back to the appearance until a view sets its own value,
 * value equality of the small setting types, the last-line fill limit and the font line height
 * switch. The base fixture resets the appearance around each test, so changes made here, such as a
 * new radius or spacing, do not reach other tests.
 */
#include <gtest/gtest.h>

#include "platform/uikit/text/UILabel.h"
#include "skeleton/SkeletonAppearance.h"
#include "skeleton/SkeletonColors.h"
#include "skeleton/SkeletonConfig.h"
#include "skeleton/SkeletonViewProperties.h"
#include "skeleton/text/SkeletonTextProperties.h"
#include "tests/skeleton/SkeletonTest.h"

namespace morvik {
namespace {

using platform::make;
using platform::UIColor;
using platform::UILabel;
using platform::UIView;

using SkeletonVocabularyTest = testing::SkeletonTest;

TEST_F(SkeletonVocabularyTest, AFreshViewReadsTheDefaults) {
  const auto view = make<UIView>();

  EXPECT_FALSE(SkeletonViewProperties::isSkeletonable(*view));
  EXPECT_FALSE(SkeletonViewProperties::isHiddenWhenSkeletonIsActive(*view));
  // Touches are switched off while skeletonised unless a view opts out.
  EXPECT_TRUE(SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(*view));
  EXPECT_EQ(SkeletonViewProperties::skeletonCornerRadius(*view), 0);
  EXPECT_EQ(SkeletonViewProperties::skeletonStatus(*view), SkeletonStatus::off);
  // No layer, config, delegate or delayed show exists until a skeleton is shown.
  EXPECT_FALSE(SkeletonViewProperties::skeletonLayer(*view).has_value());
  EXPECT_FALSE(SkeletonViewProperties::currentSkeletonConfig(*view).has_value());
  EXPECT_FALSE(SkeletonViewProperties::isSkeletonAnimated(*view));
  EXPECT_EQ(SkeletonViewProperties::skeletonFlowDelegate(*view), nullptr);
  EXPECT_EQ(SkeletonViewProperties::delayedShowSkeletonWorkItem(*view), nullptr);
}

TEST_F(SkeletonVocabularyTest, MarkingsAreKeptPerView) {
  const auto marked = make<UIView>();
  const auto other = make<UIView>();

  SkeletonViewProperties::setIsSkeletonable(*marked, true);
  SkeletonViewProperties::setIsHiddenWhenSkeletonIsActive(*marked, true);
  SkeletonViewProperties::setIsUserInteractionDisabledWhenSkeletonIsActive(*marked, false);
  SkeletonViewProperties::setSkeletonCornerRadius(*marked, 24);

  EXPECT_TRUE(SkeletonViewProperties::isSkeletonable(*marked));
  EXPECT_TRUE(SkeletonViewProperties::isHiddenWhenSkeletonIsActive(*marked));
  EXPECT_FALSE(SkeletonViewProperties::isUserInteractionDisabledWhenSkeletonIsActive(*marked));
  EXPECT_EQ(SkeletonViewProperties::skeletonCornerRadius(*marked), 24);
  // Marking one view leaves another untouched.
  EXPECT_FALSE(SkeletonViewProperties::isSkeletonable(*other));
}

TEST_F(SkeletonVocabularyTest, TheAppearanceRadiusIsTheRadiusOfEveryViewWithoutItsOwn) {
  const auto plain = make<UIView>();
  const auto own = make<UIView>();
  SkeletonViewProperties::setSkeletonCornerRadius(*own, 7);

  // Setting the shared radius after the views exist still reaches `plain`, so the fallback is read
  // when asked for, not copied when the view is made.
  SkeletonAppearance::shared().skeletonCornerRadius = 11;

  EXPECT_EQ(SkeletonViewProperties::skeletonCornerRadius(*plain), 11);
  EXPECT_EQ(SkeletonViewProperties::skeletonCornerRadius(*own), 7);
}

TEST_F(SkeletonVocabularyTest, TheAppearanceStartsAtItsDefaults) {
  SkeletonAppearance& appearance = SkeletonAppearance::shared();

  // The tint and the gradient's first colour are expected to be the same object as the default
  // colour, not just an equal one.
  EXPECT_EQ(appearance.tintColor, SkeletonColors::skeletonDefault());
  EXPECT_EQ(appearance.multilineHeight, 15);
  EXPECT_EQ(appearance.multilineSpacing, 10);
  EXPECT_EQ(appearance.multilineLastLineFillPercent, 70);
  EXPECT_EQ(appearance.multilineCornerRadius, 0);
  EXPECT_FALSE(appearance.renderSingleLineAsView);
  EXPECT_EQ(appearance.skeletonCornerRadius, 0);
  ASSERT_EQ(appearance.gradient.gradientColors.size(), 3U);
  EXPECT_EQ(appearance.gradient.gradientColors.front(), SkeletonColors::skeletonDefault());
}

TEST_F(SkeletonVocabularyTest, TheLineHeightIsFixedByItsFirstReadAndStays) {
  SkeletonAppearance& appearance = SkeletonAppearance::shared();
  const auto label = make<UILabel>();
  SkeletonTextProperties::setTextLineHeight(*label, SkeletonTextLineHeight::relativeToFont());
  SkeletonTextProperties::textLineHeight(*label);  // a view's own value leaves the appearance's unread

  appearance.multilineHeight = 20;
  // This is the first read of the appearance's line height: multilineHeight is 20 at this point,
  // so it becomes fixed(20); the change to 30 below is not picked up.
  EXPECT_EQ(appearance.textLineHeight(), SkeletonTextLineHeight::fixed(20));

  appearance.multilineHeight = 30;
  EXPECT_EQ(appearance.textLineHeight(), SkeletonTextLineHeight::fixed(20));
}

TEST_F(SkeletonVocabularyTest, AGradientFromOneColourIsThatColourItsComplementAndItAgain) {
  const auto base = UIColor::withRed(0.2, 0.4, 0.6, 1);

  const SkeletonGradient gradient = SkeletonGradient::withBaseColor(base);

  ASSERT_EQ(gradient.gradientColors.size(), 3U);
  // Both ends are compared by identity with `base`, while the middle colour is built afresh and so
  // is compared by value.
  EXPECT_EQ(gradient.gradientColors[0], base);
  EXPECT_TRUE(gradient.gradientColors[1]->isEqual(*SkeletonColors::complementaryColor(base)));
  EXPECT_EQ(gradient.gradientColors[2], base);
}

TEST_F(SkeletonVocabularyTest, ValuesCompareByTheirCaseAndPayload) {
  using Style = SkeletonTransitionStyle;
  EXPECT_EQ(Style::crossDissolve(0.25), Style::crossDissolve(0.25));
  EXPECT_NE(Style::crossDissolve(0.25), Style::crossDissolve(0.3));
  EXPECT_NE(Style::crossDissolve(0.25), Style::none());
  EXPECT_EQ(Style::none(), Style::none());

  using Height = SkeletonTextLineHeight;
  EXPECT_EQ(Height::fixed(15), Height::fixed(15));
  EXPECT_NE(Height::fixed(15), Height::fixed(16));
  // fixed(0) and relativeToFont differ by case even though neither carries a meaningful height.
  EXPECT_NE(Height::fixed(0), Height::relativeToFont());
  EXPECT_EQ(Height::relativeToConstraints(), Height::relativeToConstraints());
  EXPECT_NE(Height::relativeToFont(), Height::relativeToConstraints());

  // A plain number converts to custom with that count.
  const SkeletonTextNumberOfLines literal = 3;
  EXPECT_EQ(literal, SkeletonTextNumberOfLines::custom(3));
  EXPECT_NE(SkeletonTextNumberOfLines::custom(0), SkeletonTextNumberOfLines::inherited());
}

TEST_F(SkeletonVocabularyTest, TextPropertiesFollowTheAppearanceUntilSet) {
  const auto label = make<UILabel>();
  // An unset label reads the appearance defaults: fill 70, radius 0, spacing 10, fixed height 15.
  EXPECT_EQ(SkeletonTextProperties::lastLineFillPercent(*label), 70);
  EXPECT_EQ(SkeletonTextProperties::linesCornerRadius(*label), 0);
  EXPECT_EQ(SkeletonTextProperties::skeletonLineSpacing(*label), 10);
  EXPECT_EQ(SkeletonTextProperties::paddingInsets(*label), platform::UIEdgeInsets::zero());
  EXPECT_EQ(SkeletonTextProperties::textLineHeight(*label), SkeletonTextLineHeight::fixed(15));
  EXPECT_FALSE(SkeletonTextProperties::useFontLineHeight(*label));
  EXPECT_EQ(SkeletonTextProperties::skeletonTextNumberOfLines(*label), SkeletonTextNumberOfLines::inherited());
  EXPECT_TRUE(SkeletonTextProperties::backupHeightConstraints(*label).empty());

  SkeletonAppearance::shared().multilineSpacing = 4;
  // The label has never set its own spacing, so a change to the appearance shows through at once.
  EXPECT_EQ(SkeletonTextProperties::skeletonLineSpacing(*label), 4);
}

TEST_F(SkeletonVocabularyTest, TheLastLineFillIsAtMostAHundredPerCent) {
  const auto label = make<UILabel>();

  SkeletonTextProperties::setLastLineFillPercent(*label, 150);
  // A fill of 150 is stored as 100.
  EXPECT_EQ(SkeletonTextProperties::lastLineFillPercent(*label), 100);
  SkeletonTextProperties::setLastLineFillPercent(*label, -10);
  EXPECT_EQ(SkeletonTextProperties::lastLineFillPercent(*label), -10);
}

TEST_F(SkeletonVocabularyTest, UsingTheFontLineHeightIsTheRelativeToFontHeight) {
  const auto label = make<UILabel>();
  SkeletonAppearance::shared().multilineHeight = 18;

  SkeletonTextProperties::setUseFontLineHeight(*label, true);
  // Turning the flag on stores relativeToFont as the label's line height, and the flag reads back
  // from that.
  EXPECT_EQ(SkeletonTextProperties::textLineHeight(*label), SkeletonTextLineHeight::relativeToFont());
  EXPECT_TRUE(SkeletonTextProperties::useFontLineHeight(*label));

  SkeletonTextProperties::setUseFontLineHeight(*label, false);
  // Turning it off again leaves a fixed height taken from the appearance, here 18.
  EXPECT_EQ(SkeletonTextProperties::textLineHeight(*label), SkeletonTextLineHeight::fixed(18));
  EXPECT_FALSE(SkeletonTextProperties::useFontLineHeight(*label));
}

}  // namespace
}  // namespace morvik
