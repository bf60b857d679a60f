/*
 * Checks layout guides and right-to-left anchors in the solved frames, plus how the solver treats
 * an underconstrained view. Each test builds a small frame-based tree, activates constraints,
 * calls layoutIfNeeded and compares frames. The tests cover a guide owned by a nested view but
 * pinned to the root, the safe-area guide following window insets, leading anchors mirroring under
 * forced right-to-left, and ambiguity reporting.
 */
#include "platform/uikit/UILayoutGuide.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIWindow.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"

// Layout guides anywhere in the tree, right-to-left anchors and ambiguity.
namespace platform {
namespace {

// Returns a view that takes its frame from constraints rather than from its autoresizing mask.
std::shared_ptr<UIView> constrainedView() {
  auto view = make<UIView>();
  view->setTranslatesAutoresizingMaskIntoConstraints(false);
  return view;
}

// root ─ container (at 50, 100) ─ nested (at 10, 20); the guide belongs to nested.
TEST(UILayoutGuideTest, AGuideInsideADescendantCanFollowAnAncestor) {
  const auto root = make<UIView>(CGRect{0, 0, 400, 800});
  const auto container = make<UIView>(CGRect{50, 100, 300, 600});
  const auto nested = make<UIView>(CGRect{10, 20, 200, 200});
  root->addSubview(container);
  container->addSubview(nested);
  const auto guide = make<UILayoutGuide>();
  nested->addLayoutGuide(guide);
  EXPECT_EQ(guide->owningView(), nested);

  // The constraint spans the guide, which counts as nested, and root, so it is installed on their
  // common ancestor root.
  const auto pinned = guide->topAnchor()->constraintEqualToAnchor(root->topAnchor(), 300);
  NSLayoutConstraint::activateConstraints({
      pinned,
      guide->bottomAnchor()->constraintEqualToAnchor(root->bottomAnchor(), -100),
      guide->leadingAnchor()->constraintEqualToAnchor(nested->leadingAnchor()),
      guide->widthAnchor()->constraintEqualToConstant(80),
  });
  EXPECT_EQ(pinned->container(), root);
  // The bottom at root y 800 - 100 = 700 gives a height of 400. Leading to nested gives x 0, and
  // the width is 80.
  root->layoutIfNeeded();
  // In nested's space: the root's y = 300 is 300 - 100 - 20 = 180.
  EXPECT_EQ(guide->layoutFrame(), (CGRect{0, 180, 80, 400}));
  // nested has no constraints of its own, so the guide's constraints leave its frame unchanged.
  EXPECT_EQ(nested->frame(), (CGRect{10, 20, 200, 200}));
}

TEST(UILayoutGuideTest, TheSafeAreaGuideFollowsTheInsets) {
  const auto window = make<UIWindow>(CGRect{0, 0, 390, 844});
  window->setSafeAreaInsets({47, 0, 34, 0});
  const auto root = make<UIView>(window->bounds());
  window->addSubview(root);
  const auto banner = constrainedView();
  root->addSubview(banner);
  const auto& safe = root->safeAreaLayoutGuide();
  NSLayoutConstraint::activateConstraints({
      banner->topAnchor()->constraintEqualToAnchor(safe->topAnchor()),
      banner->bottomAnchor()->constraintEqualToAnchor(safe->bottomAnchor()),
      banner->leadingAnchor()->constraintEqualToAnchor(safe->leadingAnchor()),
      banner->trailingAnchor()->constraintEqualToAnchor(safe->trailingAnchor()),
  });
  window->layoutIfNeeded();
  // Worked height: 844 - 47 - 34 = 763.
  EXPECT_EQ(banner->frame(), (CGRect{0, 47, 390, 763}));

  // New insets take effect on the next pass: 844 - 20 = 824.
  window->setSafeAreaInsets({20, 0, 0, 0});
  window->layoutIfNeeded();
  EXPECT_EQ(banner->frame(), (CGRect{0, 20, 390, 824}));
}

TEST(UILayoutGuideTest, LeadingAndTrailingFollowRightToLeft) {
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft);
    const auto root = make<UIView>(CGRect{0, 0, 300, 100});
    const auto label = constrainedView();
    root->addSubview(label);
    if (rightToLeft) {
      // Both views are forced to right-to-left, so leading means the right edge.
      root->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
      label->setSemanticContentAttribute(UISemanticContentAttribute::forceRightToLeft);
    }
    NSLayoutConstraint::activateConstraints({
        label->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor(), 16),
        label->widthAnchor()->constraintEqualToConstant(100),
        label->topAnchor()->constraintEqualToAnchor(root->topAnchor()),
        label->heightAnchor()->constraintEqualToConstant(20),
    });
    root->layoutIfNeeded();
    // Right-to-left: 300 - 16 - 100 = 184 for the left edge.
    EXPECT_EQ(label->frame().minX(), rightToLeft ? 184 : 16);
  }
}

TEST(UILayoutGuideTest, AnOpenFrameIsAmbiguousAndStaysWhereItWas) {
  const auto root = make<UIView>(CGRect{0, 0, 300, 300});
  const auto loose = make<UIView>(CGRect{40, 50, 60, 70});
  loose->setTranslatesAutoresizingMaskIntoConstraints(false);
  root->addSubview(loose);
  const auto width = loose->widthAnchor()->constraintEqualToConstant(100);
  width->setActive(true);
  root->layoutIfNeeded();
  // Only the width is constrained, so x, y and height are open. The view reports ambiguity and
  // keeps 40, 50 and 70 from its old frame.
  EXPECT_TRUE(loose->hasAmbiguousLayout());
  EXPECT_EQ(loose->frame(), (CGRect{40, 50, 100, 70}));

  NSLayoutConstraint::activateConstraints({
      loose->leadingAnchor()->constraintEqualToAnchor(root->leadingAnchor()),
      loose->topAnchor()->constraintEqualToAnchor(root->topAnchor()),
      loose->heightAnchor()->constraintEqualToConstant(10),
  });
  root->layoutIfNeeded();
  EXPECT_FALSE(loose->hasAmbiguousLayout());
  // With the three added constraints, every value is fixed and the ambiguity clears.
  EXPECT_EQ(loose->frame(), (CGRect{0, 0, 100, 10}));
}

}  // namespace
}  // namespace platform
