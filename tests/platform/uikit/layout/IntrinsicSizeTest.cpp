#include <gtest/gtest.h>

#include <cmath>

#include "platform/uikit/UIView.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

// Intrinsic content sizes with hugging and compression resistance, fitting
// sizes, and heights that follow widths (wrapping text).
namespace platform {
namespace {

// Content of a fixed size.
class SizedView : public UIView {
public:
  explicit SizedView(CGSize size) : size_(size) { setTranslatesAutoresizingMaskIntoConstraints(false); }
  CGSize intrinsicContentSize() const override { return size_; }
  void setSize(CGSize size) {
    size_ = size;
    invalidateIntrinsicContentSize();
  }

private:
  CGSize size_;
};

// Text that wraps: 20 points a line, as many lines as `textWidth` needs at
// the given width.
class WrappingView : public UIView {
public:
  explicit WrappingView(CGFloat textWidth) : textWidth_(textWidth) {
    setTranslatesAutoresizingMaskIntoConstraints(false);
  }
  CGSize intrinsicContentSize() const override { return {textWidth_, 20}; }
  std::optional<CGFloat> intrinsicContentHeight(CGFloat width) const override {
    return 20 * std::max(1.0, std::ceil(textWidth_ / std::max(width, 1.0)));
  }

private:
  CGFloat textWidth_;
};

// Content of a fixed size placed by its frame, as views are by default.
class FramedContent : public UIView {
public:
  explicit FramedContent(CGSize size) : size_(size) {}
  CGSize intrinsicContentSize() const override { return size_; }

private:
  CGSize size_;
};

// Pins `content` to its top leading corner when first asked to update its
// constraints.
class PinningContainer : public UIView {
public:
  using UIView::UIView;
  void updateConstraints() override {
    if (content && !pinned_) {
      pinned_ = true;
      NSLayoutConstraint::activateConstraints({content->leadingAnchor()->constraintEqualToAnchor(leadingAnchor()),
                                               content->topAnchor()->constraintEqualToAnchor(topAnchor())});
    }
    UIView::updateConstraints();
  }

  std::shared_ptr<UIView> content;

private:
  bool pinned_ = false;
};

void pinEdges(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& container, CGFloat inset) {
  NSLayoutConstraint::activateConstraints({
      view->leadingAnchor()->constraintEqualToAnchor(container->leadingAnchor(), inset),
      view->trailingAnchor()->constraintEqualToAnchor(container->trailingAnchor(), -inset),
      view->topAnchor()->constraintEqualToAnchor(container->topAnchor(), inset),
      view->bottomAnchor()->constraintEqualToAnchor(container->bottomAnchor(), -inset),
  });
}

// [first][8][second] across a row of a given width: who stretches and who
// gives way follows the priorities, 249 against 251 and 749 against 751.
TEST(IntrinsicSizeTest, HuggingAndCompressionDecideWhoGivesWay) {
  struct Case {
    const char* name;
    CGFloat rowWidth;
    CGFloat firstWidth;
    CGFloat secondWidth;
  };
  for (const Case& each :
       {Case{"room to spare: the weaker hugger stretches", 300, 192, 100},
        Case{"too narrow: the weaker resister shrinks", 150, 42, 100}, Case{"exact fit", 208, 100, 100}}) {
    SCOPED_TRACE(each.name);
    const auto row = make<UIView>(CGRect{0, 0, each.rowWidth, 40});
    const auto first = make<SizedView>(CGSize{100, 20});
    const auto second = make<SizedView>(CGSize{100, 20});
    first->setContentHuggingPriority(249, UILayoutConstraintAxis::horizontal);
    second->setContentHuggingPriority(251, UILayoutConstraintAxis::horizontal);
    first->setContentCompressionResistancePriority(749, UILayoutConstraintAxis::horizontal);
    second->setContentCompressionResistancePriority(751, UILayoutConstraintAxis::horizontal);
    row->addSubview(first);
    row->addSubview(second);
    NSLayoutConstraint::activateConstraints({
        first->leadingAnchor()->constraintEqualToAnchor(row->leadingAnchor()),
        second->leadingAnchor()->constraintEqualToAnchor(first->trailingAnchor(), 8),
        second->trailingAnchor()->constraintEqualToAnchor(row->trailingAnchor()),
        first->topAnchor()->constraintEqualToAnchor(row->topAnchor()),
        second->topAnchor()->constraintEqualToAnchor(row->topAnchor()),
    });
    row->layoutIfNeeded();
    EXPECT_EQ(first->frame(), (CGRect{0, 0, each.firstWidth, 20}));
    EXPECT_EQ(second->frame(), (CGRect{each.firstWidth + 8, 0, each.secondWidth, 20}));
  }
}

TEST(IntrinsicSizeTest, AnInvalidatedSizeIsReadAgainByTheNextPass) {
  const auto root = make<UIView>(CGRect{0, 0, 300, 300});
  const auto badge = make<SizedView>(CGSize{40, 20});
  root->addSubview(badge);
  NSLayoutConstraint::activateConstraints({badge->centerXAnchor()->constraintEqualToAnchor(root->centerXAnchor()),
                                           badge->topAnchor()->constraintEqualToAnchor(root->topAnchor())});
  root->layoutIfNeeded();
  EXPECT_EQ(badge->frame(), (CGRect{130, 0, 40, 20}));

  badge->setSize({60, 24});
  root->layoutIfNeeded();
  EXPECT_EQ(badge->frame(), (CGRect{120, 0, 60, 24}));
}

// Content sizes place only views that constraints place. A tree of frames
// keeps them, even against content that must hug (and logs no conflict),
// until it holds a constraint of its own.
TEST(IntrinsicSizeTest, ATreeOfFramesKeepsItsFramesUntilItsFirstConstraint) {
  const auto root = make<UIView>(CGRect{0, 0, 300, 300});
  const auto badge = make<FramedContent>(CGSize{40, 20});
  badge->setFrame({10, 10, 200, 50});
  badge->setContentHuggingPriority(UILayoutPriority::required(), UILayoutConstraintAxis::horizontal);
  badge->setContentHuggingPriority(UILayoutPriority::required(), UILayoutConstraintAxis::vertical);
  root->addSubview(badge);
  // Measured on its own, it has its content's size.
  EXPECT_EQ(badge->systemLayoutSizeFitting(UIView::layoutFittingCompressedSize()), (CGSize{40, 20}));

  root->layoutIfNeeded();
  EXPECT_EQ(badge->frame(), (CGRect{10, 10, 200, 50}));

  badge->setTranslatesAutoresizingMaskIntoConstraints(false);
  NSLayoutConstraint::activateConstraints({badge->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 10),
                                           badge->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 10)});
  root->layoutIfNeeded();
  EXPECT_EQ(badge->frame(), (CGRect{10, 10, 40, 20}));
}

TEST(IntrinsicSizeTest, TheFirstConstraintsAnUpdateMakesSizeTheirContentInTheSamePass) {
  const auto root = make<PinningContainer>(CGRect{0, 0, 300, 300});
  const auto badge = make<SizedView>(CGSize{40, 20});
  root->content = badge;
  root->addSubview(badge);
  root->layoutIfNeeded();
  EXPECT_EQ(badge->frame(), (CGRect{0, 0, 40, 20}));
}

TEST(IntrinsicSizeTest, CompressedFittingWrapsTheContent) {
  const auto card = make<UIView>(CGRect{0, 0, 500, 500});
  const auto content = make<SizedView>(CGSize{120, 30});
  card->addSubview(content);
  pinEdges(content, card, 12);
  EXPECT_EQ(card->systemLayoutSizeFitting(UIView::layoutFittingCompressedSize()), (CGSize{144, 54}));
  EXPECT_EQ(card->frame().size, (CGSize{500, 500}));  // measuring moves nothing
}

// Self-sizing cells: the width is required, the height comes from the
// content, and a constraint on the cell itself counts too.
TEST(IntrinsicSizeTest, FittingWithARequiredWidthGivesTheHeightAtThatWidth) {
  const auto cell = make<UIView>(CGRect{0, 0, 320, 44});
  const auto text = make<WrappingView>(500);
  cell->addSubview(text);
  pinEdges(text, cell, 10);
  const auto fit = [&](CGFloat width) {
    return cell->systemLayoutSizeFitting({width, 0}, UILayoutPriority::required(),
                                         UILayoutPriority::fittingSizeLevel());
  };
  EXPECT_EQ(fit(320), (CGSize{320, 60}));  // 300 wide: two lines
  EXPECT_EQ(fit(200), (CGSize{200, 80}));  // 180 wide: three lines
  EXPECT_EQ(fit(600), (CGSize{600, 40}));  // one line

  cell->heightAnchor()->constraintGreaterThanOrEqualToConstant(100)->setActive(true);
  EXPECT_EQ(fit(320), (CGSize{320, 100}));
}

TEST(IntrinsicSizeTest, AWrappingHeightFollowsTheSolvedWidth) {
  const auto root = make<UIView>(CGRect{0, 0, 320, 600});
  const auto text = make<WrappingView>(500);
  root->addSubview(text);
  const auto leading = text->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 10);
  NSLayoutConstraint::activateConstraints({leading,
                                           text->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor(), -10),
                                           text->topAnchor()->constraintEqualToAnchor(root->topAnchor())});
  root->layoutIfNeeded();
  EXPECT_EQ(text->frame(), (CGRect{10, 0, 300, 40}));

  leading->setConstant(150);  // 160 wide: four lines
  root->layoutIfNeeded();
  EXPECT_EQ(text->frame(), (CGRect{150, 0, 160, 80}));
}

}  // namespace
}  // namespace platform
