/*
 * Checks UIStackView's arithmetic for distributions, alignments and spacing, plus how it keeps its
 * arranged list in step with its subviews. SizedView supplies a fixed intrinsic size, and sized()
 * wraps it as a plain UIView. framesOf reads the arranged views' frames in list order, so each
 * test can compare all positions at once. Most tests set a fixed frame and lay out the stack,
 * while one lets constraints size the stack from its views.
 */
#include "platform/uikit/layout/UIStackView.h"

#include <gtest/gtest.h>

#include "platform/uikit/layout/NSLayoutAnchor.h"

namespace platform {
namespace {

// The intrinsic size is fixed at construction, which gives the stack known sizes to distribute.
class SizedView : public UIView {
public:
  explicit SizedView(CGSize size) : size_(size) {}
  CGSize intrinsicContentSize() const override { return size_; }

private:
  CGSize size_;
};

std::shared_ptr<UIView> sized(CGFloat width, CGFloat height) { return make<SizedView>(CGSize{width, height}); }

std::vector<CGRect> framesOf(const UIStackView& stack) {
  std::vector<CGRect> frames;
  for (const auto& view : stack.arrangedSubviews()) {
    frames.push_back(view->frame());
  }
  return frames;
}

// Pins the enum raw values listed here to fixed integers.
TEST(UIStackViewTest, RawValuesAreThePlatforms) {
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::fill), 0);
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::top), 1);
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::firstBaseline), 2);
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::center), 3);
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::trailing), 4);
  EXPECT_EQ(static_cast<int>(UIStackViewAlignment::lastBaseline), 5);
  EXPECT_EQ(static_cast<int>(UIStackViewDistribution::fillEqually), 1);
  EXPECT_EQ(static_cast<int>(UIStackViewDistribution::equalCentering), 4);
}

TEST(UIStackViewTest, FillEquallyGivesEqualWidthsBetweenTheSpacing) {
  const auto stack = UIStackView::withArrangedSubviews({sized(30, 20), sized(80, 20), sized(10, 20), sized(50, 20)});
  stack->setFrame({0, 0, 400, 44});
  stack->setDistribution(UIStackViewDistribution::fillEqually);
  stack->setSpacing(12);
  stack->layoutIfNeeded();
  // 400 minus three 12-point gaps leaves 364, or 91 per view, so each origin advances by 91 + 12 =
  // 103.
  EXPECT_EQ(framesOf(*stack),
            (std::vector<CGRect>{{0, 0, 91, 44}, {103, 0, 91, 44}, {206, 0, 91, 44}, {309, 0, 91, 44}}));
}

TEST(UIStackViewTest, AHiddenViewCollapsesWithItsSpacing) {
  const auto middle = sized(100, 40);
  const auto stack = UIStackView::withArrangedSubviews({sized(100, 40), middle, sized(100, 40)});
  stack->setAxis(UILayoutConstraintAxis::vertical);
  stack->setSpacing(8);
  stack->setFrame({0, 0, 100, 136});
  stack->layoutIfNeeded();
  // 40 + 8 + 40 + 8 = 96.
  EXPECT_EQ(stack->arrangedSubviews()[2]->frame().minY(), 96);

  middle->setHidden(true);
  // With middle hidden, its spacing goes too: 40 + 8 = 48 in a stack 88 tall.
  stack->setFrame({0, 0, 100, 88});
  stack->layoutIfNeeded();
  EXPECT_EQ(stack->arrangedSubviews()[2]->frame().minY(), 48);

  middle->setHidden(false);
  stack->setFrame({0, 0, 100, 136});
  stack->layoutIfNeeded();
  // Showing middle again restores both its slot and its spacing.
  EXPECT_EQ(stack->arrangedSubviews()[1]->frame().minY(), 48);
  EXPECT_EQ(stack->arrangedSubviews()[2]->frame().minY(), 96);
}

TEST(UIStackViewTest, AlignmentsPlaceViewsAcrossTheAxis) {
  struct Case {
    UIStackViewAlignment alignment;
    CGFloat firstY;
    CGFloat firstHeight;
  };
  for (const Case& each : {Case{UIStackViewAlignment::fill, 0, 100}, Case{UIStackViewAlignment::top, 0, 30},
                           Case{UIStackViewAlignment::center, 35, 30}, Case{UIStackViewAlignment::bottom, 70, 30}}) {
    SCOPED_TRACE(static_cast<int>(each.alignment));
    const auto stack = UIStackView::withArrangedSubviews({sized(50, 30), sized(50, 60)});
    stack->setFrame({0, 0, 100, 100});
    stack->setAlignment(each.alignment);
    stack->layoutIfNeeded();
    EXPECT_EQ(stack->arrangedSubviews()[0]->frame(), (CGRect{0, each.firstY, 50, each.firstHeight}));
  }
}

TEST(UIStackViewTest, EqualSpacingSharesTheRoomBetweenTheViews) {
  const auto stack = UIStackView::withArrangedSubviews({sized(50, 20), sized(60, 20), sized(70, 20)});
  stack->setFrame({0, 0, 300, 20});
  stack->setDistribution(UIStackViewDistribution::equalSpacing);
  stack->layoutIfNeeded();
  // 300 - (50 + 60 + 70) leaves 120 over two gaps, 60 each, so the origins are 0, 110 and 230.
  EXPECT_EQ(framesOf(*stack), (std::vector<CGRect>{{0, 0, 50, 20}, {110, 0, 60, 20}, {230, 0, 70, 20}}));
}

// A stack view laid out by constraints sizes itself from its views.
TEST(UIStackViewTest, AStackWithoutAFixedSizeWrapsItsViews) {
  const auto root = make<UIView>(CGRect{0, 0, 320, 480});
  const auto stack = UIStackView::withArrangedSubviews({sized(120, 20), sized(200, 30)});
  stack->setTranslatesAutoresizingMaskIntoConstraints(false);
  stack->setAxis(UILayoutConstraintAxis::vertical);
  stack->setAlignment(UIStackViewAlignment::center);
  stack->setSpacing(10);
  root->addSubview(stack);
  NSLayoutConstraint::activateConstraints({stack->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 20),
                                           stack->centerXAnchor()->constraintEqualToAnchor(root->centerXAnchor())});
  // The widest view gives width 200, and 20 + 10 + 30 gives height 60. Centering in 320 puts x at
  // 60, and the 120-wide view centers at (200 - 120) / 2 = 40.
  root->layoutIfNeeded();
  EXPECT_EQ(stack->frame(), (CGRect{60, 20, 200, 60}));
  EXPECT_EQ(framesOf(*stack), (std::vector<CGRect>{{40, 0, 120, 20}, {0, 30, 200, 30}}));
  EXPECT_EQ(stack->systemLayoutSizeFitting(UIView::layoutFittingCompressedSize()), (CGSize{200, 60}));
}

TEST(UIStackViewTest, RemovingFromTheListOrFromTheSuperview) {
  const auto kept = sized(10, 10);
  const auto removed = sized(10, 10);
  const auto stack = UIStackView::withArrangedSubviews({kept, removed});
  // removeArrangedSubview takes the view out of the list but leaves it as a subview.
  stack->removeArrangedSubview(kept);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>>{removed}));
  EXPECT_EQ(kept->superview(), stack);

  // Removing a view from its superview also removes it from the arranged list.
  removed->removeFromSuperview();
  EXPECT_TRUE(stack->arrangedSubviews().empty());

  // Index 5 on an empty list still places the view, as the next check shows, and kept inserted at
  // 0 then goes before it.
  stack->insertArrangedSubview(removed, 5);
  stack->insertArrangedSubview(kept, 0);
  EXPECT_EQ(stack->arrangedSubviews(), (std::vector<std::shared_ptr<UIView>>{kept, removed}));
  EXPECT_EQ(removed->superview(), stack);
  // Inserting turns off autoresizing-mask translation, so the stack's constraints position the
  // view.
  EXPECT_FALSE(removed->translatesAutoresizingMaskIntoConstraints());
}

}  // namespace
}  // namespace platform
