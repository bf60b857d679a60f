/*
 * Checks view geometry: frame, bounds, center and transform must describe one rectangle, and point
 * and rect conversions must follow origins, bounds offsets (scrolling) and transforms. Conversions
 * must also round-trip between any two views and work for views in unrelated trees. Tree builds a
 * shared hierarchy with a scrolled container and a quarter-turned view.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"

namespace platform {
namespace {

// Conversions go through transforms and rotation, so exact equality would fail on rounding; 1e-9
// absorbs that.
void expectNear(CGPoint actual, CGPoint expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

struct Tree {
  std::shared_ptr<UIWindow> window = make<UIWindow>(CGRect{0, 0, 400, 800});
  std::shared_ptr<UIView> outer = make<UIView>(CGRect{10, 20, 300, 600});
  std::shared_ptr<UIView> scrolled = make<UIView>(CGRect{5, 5, 200, 200});
  std::shared_ptr<UIView> inner = make<UIView>(CGRect{30, 40, 50, 60});
  std::shared_ptr<UIView> rotated = make<UIView>(CGRect{100, 300, 80, 40});

  Tree() {
    window->addSubview(outer);
    outer->addSubview(scrolled);
    scrolled->addSubview(inner);
    outer->addSubview(rotated);
    // A bounds origin y of 100 shifts everything under scrolled up by 100 in outer's space, which
    // is where the −100 in the expected points comes from.
    scrolled->setBounds({0, 100, 200, 200});  // scrolled down by 100
    rotated->setTransform(CGAffineTransform::rotation(std::numbers::pi / 2));
  }
};

TEST(UIViewGeometryTest, FrameBoundsAndCenterDescribeTheSameRectangle) {
  const auto view = make<UIView>(CGRect{10, 20, 100, 50});
  EXPECT_EQ(view->center(), (CGPoint{60, 45}));
  EXPECT_EQ(view->bounds(), (CGRect{0, 0, 100, 50}));
  // Setting the center keeps the size and moves the origin by half of it: 0 − 50 and 0 − 25.
  view->setCenter({0, 0});
  EXPECT_EQ(view->frame(), (CGRect{-50, -25, 100, 50}));
  view->setTransform(CGAffineTransform::scale(2, 1));
  // The frame is the transformed bounds placed around the center, so scaling x by 2 gives width
  // 200 about center 0, hence x −100; the bounds stay as they were.
  EXPECT_EQ(view->frame(), (CGRect{-100, -25, 200, 50}));
  EXPECT_EQ(view->bounds(), (CGRect{0, 0, 100, 50}));
}

TEST(UIViewGeometryTest, ConversionsFollowOriginsScrollingAndTransforms) {
  const Tree tree;
  // inner's origin: window 10+5+30, 20+5+40−100
  expectNear(tree.inner->convertTo(CGPoint{0, 0}, nullptr), {45, -35});
  // Passing the window explicitly must give the same point as nullptr, and converting back from
  // the window returns inner's origin.
  expectNear(tree.inner->convertTo(CGPoint{0, 0}, tree.window.get()), {45, -35});
  expectNear(tree.window->convertTo(CGPoint{45, -35}, tree.inner.get()), {0, 0});
  // A quarter turn clockwise around the rotated view's centre (140, 320 in outer).
  expectNear(tree.rotated->convertTo(CGPoint{0, 0}, tree.outer.get()), {160, 280});
  // Local (80, 0) lies 40 right of and 20 above the centre; the quarter turn maps the offset (40,
  // −20) to (20, 40), giving 160, 360.
  expectNear(tree.rotated->convertTo(CGPoint{80, 0}, tree.outer.get()), {160, 360});
  // A converted rect is the bounding box of the turned bounds, so the 80×40 bounds come out 40
  // wide and 80 high.
  const CGRect box = tree.rotated->convertTo(tree.rotated->bounds(), tree.outer.get());
  EXPECT_NEAR(box.width(), 40, 1e-9);
  EXPECT_NEAR(box.height(), 80, 1e-9);
}

TEST(UIViewGeometryTest, ConversionsRoundTripBetweenAnyTwoViews) {
  const Tree tree;
  // Every ordered pair is checked, including each view with itself, and convertFrom must agree
  // with convertTo in the other direction.
  const std::shared_ptr<UIView> views[] = {tree.window, tree.outer, tree.scrolled, tree.inner, tree.rotated};
  const CGPoint point{12.5, -7.25};
  for (const auto& from : views) {
    for (const auto& to : views) {
      const CGPoint there = from->convertTo(point, to.get());
      expectNear(to->convertTo(there, from.get()), point);
      expectNear(to->convertFrom(point, from.get()), there);
    }
  }
}

TEST(UIViewGeometryTest, ViewsOfSeparateTreesMeetInTheSpaceHoldingTheirRoots) {
  const auto first = make<UIView>(CGRect{100, 0, 50, 50});
  const auto second = make<UIView>(CGRect{0, 100, 50, 50});
  // With no common ancestor, each root's frame places it in one shared space: the origins at 100,0
  // and 0,100 differ by 100, −100.
  expectNear(first->convertTo(CGPoint{0, 0}, second.get()), {100, -100});
}

}  // namespace
}  // namespace platform
