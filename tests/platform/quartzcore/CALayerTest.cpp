/*
 * Checks the CALayer tree and geometry. Sublayer insertion clamps indices past the end, moves a
 * layer already in a tree, and refuses calls that would make a cycle. A layer's frame follows from
 * its bounds, position, anchor point and affine transform. boundsOutline builds a path that rounds
 * only the masked corners, with the radius limited to half the height.
 */
#include "platform/quartzcore/CALayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// Makes a layer named for the order checks; names lists sublayer names from bottom to top.
std::shared_ptr<CALayer> named(const std::string& name) {
  auto layer = make<CALayer>();
  layer->setName(name);
  return layer;
}

std::vector<std::string> names(const CALayer& layer) {
  std::vector<std::string> result;
  for (const auto& sublayer : layer.sublayers()) {
    result.push_back(sublayer->name());
  }
  return result;
}

TEST(CALayerTest, InsertionIndicesPastTheEndPutALayerOnTop) {
  const auto parent = named("parent");
  parent->addSublayer(named("a"));
  parent->addSublayer(named("b"));
  // An index past the end appends. The steps: [a,b] → [a,b,top] → [bottom,a,b,top] → "middle" at 2
  // gives [bottom,a,middle,b,top].
  parent->insertSublayer(named("top"), 4294967295U);
  parent->insertSublayer(named("bottom"), 0);
  parent->insertSublayer(named("middle"), 2);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"bottom", "a", "middle", "b", "top"}));

  // Inserting a layer that is already a sublayer first takes it out of its place, so "a" leaves
  // index 1 and lands on top.
  const auto moved = parent->sublayers()[1];  // "a" moves within its parent
  parent->insertSublayer(moved, 4294967295U);
  EXPECT_EQ(names(*parent), (std::vector<std::string>{"bottom", "middle", "b", "top", "a"}));
}

TEST(CALayerTest, MovingBetweenParentsAndRefusingCycles) {
  const auto first = named("first");
  const auto second = named("second");
  const auto child = named("child");
  first->addSublayer(child);
  // Adding to second detaches child from first, leaving first empty.
  second->addSublayer(child);
  EXPECT_TRUE(first->sublayers().empty());
  EXPECT_EQ(child->superlayer(), second);

  const auto grandchild = named("grandchild");
  child->addSublayer(grandchild);
  // Each of these would put second under its own descendant, or put child under itself; every call
  // is refused, so child keeps only grandchild and second stays a root.
  child->addSublayer(second);  // second is child's ancestor
  grandchild->insertSublayer(second, 0);
  grandchild->insertSublayerBelow(second, *grandchild);
  child->addSublayer(child);
  EXPECT_EQ(names(*child), (std::vector<std::string>{"grandchild"}));
  EXPECT_TRUE(grandchild->sublayers().empty());
  EXPECT_EQ(second->superlayer(), nullptr);

  child->removeFromSuperlayer();
  EXPECT_EQ(child->superlayer(), nullptr);
  EXPECT_TRUE(second->sublayers().empty());
}

TEST(CALayerTest, FrameFollowsBoundsPositionAnchorAndTransform) {
  const auto layer = make<CALayer>();
  // With the default anchor at the centre, setFrame sets position to the frame's centre,
  // (10+100/2, 20+50/2) = (60,45), and bounds to a zero origin.
  layer->setFrame({10, 20, 100, 50});
  EXPECT_EQ(layer->position(), (CGPoint{60, 45}));
  EXPECT_EQ(layer->bounds(), (CGRect{0, 0, 100, 50}));

  // Changing the anchor keeps the position, so the frame moves: with anchor (0,0) its origin is
  // the position.
  layer->setAnchorPoint({0, 0});
  EXPECT_EQ(layer->frame(), (CGRect{60, 45, 100, 50}));

  // The transform scales about the anchor, which is at the origin here, so the size doubles and
  // the origin stays at (60,45).
  layer->setAffineTransform(CGAffineTransform::scale(2, 2));
  EXPECT_EQ(layer->frame(), (CGRect{60, 45, 200, 100}));

  layer->setBounds({5, 5, 100, 50});  // the origin scrolls the content, not the frame
  EXPECT_EQ(layer->frame(), (CGRect{60, 45, 200, 100}));
  // The bounds origin maps to the anchor: (5,5) is the top-left of the content, so it lands at the
  // position (60,45).
  EXPECT_EQ(layer->convertToSuperlayer(CGPoint{5, 5}), (CGPoint{60, 45}));
}

TEST(CALayerTest, BoundsOutlineRoundsOnlyTheMaskedCorners) {
  const auto layer = make<CALayer>();
  layer->setBounds({0, 0, 100, 40});
  EXPECT_EQ(layer->boundsOutline().elements().size(), 6U);  // square: move, four lines, close

  layer->setCornerRadius(30);  // cut to 20, half the height
  // Only the two min-Y corners are masked, so exactly two arcs appear, each with radius 20.
  layer->setMaskedCorners(CACornerMask::layerMinXMinYCorner() | CACornerMask::layerMaxXMinYCorner());
  std::vector<CGFloat> radii;
  const CGPath outline = layer->boundsOutline();
  for (const auto& element : outline.elements()) {
    if (element.type == CGPathElement::Type::addArc) {
      radii.push_back(element.radius);
      EXPECT_LT(element.center.y, 40 / 2.0 + 1);  // the top corners only
    }
  }
  EXPECT_EQ(radii, (std::vector<CGFloat>{20, 20}));
}

}  // namespace
}  // namespace platform
