#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "tests/support/OSLogCapture.h"

// Views that translate their autoresizing mask keep a fixed relation to
// their superview's size, in the engine's trees as in plain ones.
namespace platform {
namespace {

using morvik::testing::OSLogCapture;

const UIViewAutoresizing flexibleSize = UIViewAutoresizing::flexibleWidth() | UIViewAutoresizing::flexibleHeight();

// Centres its first subview by hand, as a navigation bar places its items.
class CentringView : public UIView {
public:
  using UIView::UIView;
  void layoutSubviews() override {
    const auto& child = subviews().front();
    const CGSize size = child->bounds().size;
    child->setFrame(
        {(bounds().width() - size.width) / 2, (bounds().height() - size.height) / 2, size.width, size.height});
  }
};

TEST(AutoresizingTest, AFlexibleRootViewAndItsConstrainedContentFollowAWindowResize) {
  const auto window = make<UIWindow>(CGRect{0, 0, 390, 844});
  const auto root = make<UIView>(CGRect{0, 0, 390, 844});
  root->setAutoresizingMask(flexibleSize);
  window->addSubview(root);
  const auto sheet = make<UIView>();
  sheet->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(sheet);
  NSLayoutConstraint::activateConstraints({
      sheet->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
      sheet->trailingAnchor()->constraintEqualToAnchor(root->trailingAnchor()),
      sheet->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor()),
      sheet->heightAnchor()->constraintEqualToAnchorMultiplier(root->heightAnchor(), 0.5),
  });
  window->layoutIfNeeded();
  EXPECT_EQ(sheet->frame(), (CGRect{0, 422, 390, 422}));

  window->setFrame({0, 0, 844, 390});
  window->layoutIfNeeded();
  EXPECT_EQ(root->frame(), (CGRect{0, 0, 844, 390}));
  EXPECT_EQ(sheet->frame(), (CGRect{0, 195, 844, 195}));
}

// Margins and sizes share a change in proportion to their lengths; rigid
// parts keep theirs. The same rule holds with and without an engine.
TEST(AutoresizingTest, MasksShareTheChangeInProportion) {
  struct Case {
    const char* name;
    UIViewAutoresizing mask;
    CGRect expected;
  };
  const Case cases[] = {
      {"none", UIViewAutoresizing::none(), {20, 10, 60, 30}},
      {"flexible width and height", flexibleSize, {20, 10, 160, 110}},
      {"flexible left margin", UIViewAutoresizing::flexibleLeftMargin(), {120, 10, 60, 30}},
      {"flexible margins",
       UIViewAutoresizing::flexibleLeftMargin() | UIViewAutoresizing::flexibleRightMargin(),
       {70, 10, 60, 30}},
      {"flexible bottom margin", UIViewAutoresizing::flexibleBottomMargin(), {20, 10, 60, 30}},
      {"flexible top margin and height",
       UIViewAutoresizing::flexibleTopMargin() | UIViewAutoresizing::flexibleHeight(),
       {20, 30, 60, 90}},
  };
  for (const bool withEngine : {false, true}) {
    for (const Case& each : cases) {
      SCOPED_TRACE(testing::Message() << each.name << (withEngine ? " in an engine" : " without one"));
      const auto root = make<UIView>(CGRect{0, 0, 100, 50});
      const auto child = make<UIView>(CGRect{20, 10, 60, 30});
      child->setAutoresizingMask(each.mask);
      root->addSubview(child);
      if (withEngine) {
        // A constrained sibling brings the child into the engine as well.
        const auto pinned = make<UIView>();
        pinned->setTranslatesAutoresizingMaskIntoConstraints(false);
        root->addSubview(pinned);
        pinned->widthAnchor()->constraintEqualToAnchor(child->widthAnchor())->setActive(true);
        root->layoutIfNeeded();
      }
      root->setFrame({0, 0, 200, 130});
      root->layoutIfNeeded();
      EXPECT_EQ(child->frame(), each.expected);
    }
  }
}

// A frame a superview sets by hand between pixels, on a view the engine
// knows (its content is constrained to it), is where the view stays: the
// engine rounding it to pixels would have the superview set it back on every
// pass, and the layout would never settle.
TEST(AutoresizingTest, AFrameSetByHandBetweenPixelsStaysAndTheLayoutSettles) {
  const auto window = make<UIWindow>(CGRect{0, 0, 390, 844});
  const auto bar = make<CentringView>(CGRect{0, 0, 100, 44});
  const auto item = make<UIView>(CGRect{0, 0, 30, 35.5});
  const auto content = make<UIView>();
  content->setTranslatesAutoresizingMaskIntoConstraints(false);
  window->addSubview(bar);
  bar->addSubview(item);
  item->addSubview(content);
  NSLayoutConstraint::activateConstraints({
      content->leadingAnchor()->constraintEqualToAnchor(item->leadingAnchor()),
      content->trailingAnchor()->constraintEqualToAnchor(item->trailingAnchor()),
      content->topAnchor()->constraintEqualToAnchor(item->topAnchor()),
      content->bottomAnchor()->constraintEqualToAnchor(item->bottomAnchor()),
  });
  OSLogCapture logs;
  window->layoutIfNeeded();
  EXPECT_EQ(item->frame(), (CGRect{35, 4.25, 30, 35.5}));

  bar->setFrame({0, 0, 200, 61});
  window->layoutIfNeeded();
  EXPECT_EQ(item->frame(), (CGRect{85, 12.75, 30, 35.5}));
  for (const auto& entry : logs.entries()) {
    ADD_FAILURE() << entry.message;
  }
}

}  // namespace
}  // namespace platform
