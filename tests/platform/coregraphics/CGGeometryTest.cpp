/*
 * Checks CGRect and CGAffineTransform maths: half-open point containment, edges of rects with
 * negative sizes, and insets that can turn a rect null. It also covers unions and intersections
 * involving the null rect, rounding to device pixels, and the composition order, rotation
 * direction and inversion of transforms.
 */
#include "platform/coregraphics/CGGeometry.h"

#include <gtest/gtest.h>

#include <numbers>

#include "platform/coregraphics/CGAffineTransform.h"

namespace platform {
namespace {

TEST(CGGeometryTest, ContainmentIsHalfOpen) {
  const CGRect rect{10, 20, 30, 40};
  const struct {
    CGPoint point;
    bool inside;
  } cases[] = {
      {{10, 20}, true},  {{39.999, 59.999}, true}, {{40, 30}, false},
      {{20, 60}, false}, {{9.999, 30}, false},     {{20, 19.999}, false},
  };
  // The rect spans x 10 to 40 and y 20 to 60. Points on the min edges are inside, points on the
  // max edges are not.
  for (const auto& row : cases) {
    EXPECT_EQ(rect.contains(row.point), row.inside) << row.point.x << ", " << row.point.y;
  }
  // A zero-width rect contains nothing, not even a point on its origin edge.
  EXPECT_FALSE((CGRect{10, 20, 0, 40}.contains(CGPoint{10, 30})));
  EXPECT_FALSE(CGRect::null().contains(CGPoint{0, 0}));
}

TEST(CGGeometryTest, EdgesInsetsUnionsAndIntersections) {
  const CGRect rect{10, 20, 30, 40};
  EXPECT_EQ(rect.maxX(), 40);
  EXPECT_EQ(rect.midY(), 40);
  // A negative size is normalised: x 40 with width −30 spans 10 to 40, so minX is 10.
  EXPECT_EQ((CGRect{40, 60, -30, -40}.minX()), 10);
  EXPECT_EQ(rect.insetBy(5, 10), (CGRect{15, 30, 20, 20}));
  EXPECT_EQ(rect.insetBy(-5, -5), (CGRect{5, 15, 40, 50}));
  // Insetting 16 from each side of a 30-wide rect leaves width −2, which gives the null rect.
  EXPECT_TRUE(rect.insetBy(16, 0).isNull());
  EXPECT_EQ(rect.unionWith(CGRect{0, 0, 5, 5}), (CGRect{0, 0, 40, 60}));
  // The null rect leaves the other operand unchanged in a union.
  EXPECT_EQ(CGRect::null().unionWith(rect), rect);
  EXPECT_EQ(rect.intersection(CGRect{30, 50, 100, 100}), (CGRect{30, 50, 10, 10}));
  EXPECT_TRUE(rect.intersection(CGRect{100, 100, 1, 1}).isNull());
}

TEST(CGGeometryTest, PixelRoundingTakesHalvesAwayFromZero) {
  // Values round to the nearest 1/scale. At scale 2, 1.26 is 2.52 half-points, which rounds to 3,
  // giving 1.5. At scale 3, 10.5 is 31.5 pixels, which rounds away from zero to 32, giving 32/3.
  const struct {
    CGFloat value;
    CGFloat scale;
    CGFloat rounded;
  } cases[] = {
      {0.25, 2, 0.5},        {-0.25, 2, -0.5},    {1.2, 2, 1.0},         {1.26, 2, 1.5},
      {0.5 / 3, 3, 1.0 / 3}, {10.5, 3, 32.0 / 3}, {-10.5, 3, -32.0 / 3}, {2.5, 1, 3},
  };
  for (const auto& row : cases) {
    EXPECT_DOUBLE_EQ(roundToPixels(row.value, row.scale), row.rounded) << row.value << " at " << row.scale;
  }
}

TEST(CGGeometryTest, AffineTransformsComposeInApplicationOrder) {
  const CGPoint point{1, 1};
  // Translating first moves (1, 1) to (11, 1), and scaling doubles it to (22, 2). translatedBy on
  // a scale gives the same result, so its translation is also applied first.
  EXPECT_EQ(CGAffineTransform::translation(10, 0).concatenating(CGAffineTransform::scale(2, 2)).apply(point),
            (CGPoint{22, 2}));
  EXPECT_EQ(CGAffineTransform::scale(2, 2).translatedBy(10, 0).apply(point), (CGPoint{22, 2}));

  const CGPoint turned = CGAffineTransform::rotation(std::numbers::pi / 2).apply(CGPoint{1, 0});
  EXPECT_NEAR(turned.x, 0, 1e-12);
  EXPECT_NEAR(turned.y, 1, 1e-12);  // clockwise on a y-down screen

  const CGAffineTransform transform = CGAffineTransform::rotation(0.3).scaledBy(2, 3).translatedBy(5, -7);
  // Passing a composed transform's output through its inverse brings the point back within 1e-12.
  const CGPoint back = transform.inverted().apply(transform.apply(CGPoint{4, 9}));
  EXPECT_NEAR(back.x, 4, 1e-12);
  EXPECT_NEAR(back.y, 9, 1e-12);

  // Rotating the 2 × 2 square 45° about the origin puts its corners between x −√2 and √2, so the
  // box is 2√2 wide and centred on x 0.
  const CGRect box = CGAffineTransform::rotation(std::numbers::pi / 4).apply(CGRect{0, 0, 2, 2});
  EXPECT_NEAR(box.width(), 2 * std::numbers::sqrt2, 1e-12);
  EXPECT_NEAR(box.midX(), 0, 1e-12);
}

}  // namespace
}  // namespace platform
