/*
 * Checks surfaceCornerPath. With a circular corner curve it builds its own path: it starts on the
 * top edge one radius in, puts one arc in each corner centred a radius inside it, and ends with a
 * close element. At radius 0 it has no arcs. With any other curve the result equals the platform's
 * rounded-rectangle path for the same rect and radius.
 */
#include "panel/views/SurfaceCornerPath.h"

#include <gtest/gtest.h>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIBezierPath.h"

namespace morvik {
namespace {

using platform::CGPathElement;
using platform::CGPoint;
using platform::CGRect;

// Collects only the centres of arc elements, in path order, and skips moves and lines.
std::vector<CGPoint> arcCentres(const platform::CGPath& path) {
  std::vector<CGPoint> centres;
  for (const CGPathElement& element : path.elements()) {
    if (element.type == CGPathElement::Type::addArc) {
      centres.push_back(element.center);
    }
  }
  return centres;
}

TEST(SurfaceCornerPathTest, CircularCornersAreArcsInsideEachCorner) {
  const auto appearance = platform::make<SurfaceAppearance>();
  appearance->setCornerRadius(10);
  const platform::CGPath path = surfaceCornerPath(*appearance, CGRect{0, 0, 100, 50});
  // Each centre is its corner moved 10 inward on both axes, listed clockwise from the top right.
  EXPECT_EQ(arcCentres(path), (std::vector<CGPoint>{{90, 10}, {90, 40}, {10, 40}, {10, 10}}));
  EXPECT_EQ(path.elements().front().point, (CGPoint{10, 0}));
  EXPECT_EQ(path.elements().back().type, CGPathElement::Type::closeSubpath);

  appearance->setCornerRadius(0);
  const platform::CGPath square = surfaceCornerPath(*appearance, CGRect{0, 0, 100, 50});
  EXPECT_TRUE(arcCentres(square).empty());
}

TEST(SurfaceCornerPathTest, OtherCurvesUseThePlatformsRoundedRectangle) {
  const auto appearance = platform::make<SurfaceAppearance>();
  appearance->setCornerRadius(10);
  appearance->setCornerCurve(platform::CALayerCornerCurve::continuous);
  // The rect is offset from the origin, so the comparison also covers the origin being carried
  // into the path.
  const CGRect rect{5, 5, 100, 50};
  EXPECT_EQ(surfaceCornerPath(*appearance, rect),
            platform::UIBezierPath::roundedRect(rect, platform::UIRectCorner::allCorners(), {10, 10})->cgPath());
}

}  // namespace
}  // namespace morvik
