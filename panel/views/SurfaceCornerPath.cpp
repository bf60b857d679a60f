/*
 * Builds the outline of a rectangle with every corner rounded by the appearance's radius, arc by
 * arc for the circular curve, otherwise through the platform's rounded rectangle.
 */
#include "panel/views/SurfaceCornerPath.h"

#include <numbers>

#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIBezierPath.h"

namespace morvik {

platform::CGPath surfaceCornerPath(const SurfaceAppearance& appearance, const platform::CGRect& rect) {
  const platform::CGFloat r = appearance.cornerRadius();
  if (appearance.cornerCurve() != platform::CALayerCornerCurve::circular) {
    return platform::UIBezierPath::roundedRect(rect, platform::UIRectCorner::allCorners(), {r, r})->cgPath();
  }
  constexpr double pi = std::numbers::pi;
  platform::CGPath path;
  // Traced along the top, right, bottom and left edges from r past the top-left corner; e.g. rect
  // 0,0,100,50 with r 10 starts at (10,0) and runs to (90,0).
  path.move({rect.minX() + r, rect.minY()});
  path.addLine({rect.maxX() - r, rect.minY()});
  // With r 0 the arcs are skipped and the lines meet at the corners.
  if (r > 0) {
    path.addArc({rect.maxX() - r, rect.minY() + r}, r, -pi / 2, 0, true);
    path.addLine({rect.maxX(), rect.maxY() - r});
    path.addArc({rect.maxX() - r, rect.maxY() - r}, r, 0, pi / 2, true);
  } else {
    path.addLine({rect.maxX(), rect.maxY() - r});
  }
  path.addLine({rect.minX() + r, rect.maxY()});
  if (r > 0) {
    path.addArc({rect.minX() + r, rect.maxY() - r}, r, pi / 2, pi, true);
    path.addLine({rect.minX(), rect.minY() + r});
    path.addArc({rect.minX() + r, rect.minY() + r}, r, pi, 3 * pi / 2, true);
  } else {
    path.addLine({rect.minX(), rect.minY() + r});
  }
  path.addLine({rect.minX() + r, rect.minY()});
  path.closeSubpath();
  return path;
}

}  // namespace morvik
