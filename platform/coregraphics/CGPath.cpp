/*
 * Builds rectangle and rounded-rectangle paths out of move, line, arc and close elements. Edges
 * come from min and max, so a rectangle with a negative size still runs clockwise on screen from
 * its visual top-left.
 */
#include "platform/coregraphics/CGPath.h"

#include <algorithm>
#include <numbers>

namespace platform {

void CGPath::addRect(const CGRect& rect) {
  move({rect.minX(), rect.minY()});
  addLine({rect.maxX(), rect.minY()});
  addLine({rect.maxX(), rect.maxY()});
  addLine({rect.minX(), rect.maxY()});
  closeSubpath();
}

void CGPath::addRoundedRect(const CGRect& rect, CGFloat topLeft, CGFloat topRight, CGFloat bottomRight,
                            CGFloat bottomLeft) {
  // Example: a 100×40 rect limits every radius to 20, so a request of 30 becomes 20, and two such
  // corners meet at the middle of the short side. Negative radii become 0.
  const CGFloat limit = std::min(rect.width(), rect.height()) / 2;
  topLeft = std::clamp(topLeft, 0.0, limit);
  topRight = std::clamp(topRight, 0.0, limit);
  bottomRight = std::clamp(bottomRight, 0.0, limit);
  bottomLeft = std::clamp(bottomLeft, 0.0, limit);
  const CGFloat left = rect.minX();
  const CGFloat top = rect.minY();
  const CGFloat right = rect.maxX();
  const CGFloat bottom = rect.maxY();
  move({left + topLeft, top});
  addLine({right - topRight, top});
  if (topRight > 0) {
    // Each corner is a quarter turn toward increasing angles, from the end of one straight edge to
    // the start of the next. A zero radius skips the arc and leaves a sharp corner.
    addArc({right - topRight, top + topRight}, topRight, -std::numbers::pi / 2, 0, true);
  }
  addLine({right, bottom - bottomRight});
  if (bottomRight > 0) {
    addArc({right - bottomRight, bottom - bottomRight}, bottomRight, 0, std::numbers::pi / 2, true);
  }
  addLine({left + bottomLeft, bottom});
  if (bottomLeft > 0) {
    addArc({left + bottomLeft, bottom - bottomLeft}, bottomLeft, std::numbers::pi / 2, std::numbers::pi, true);
  }
  addLine({left, top + topLeft});
  if (topLeft > 0) {
    addArc({left + topLeft, top + topLeft}, topLeft, std::numbers::pi, 3 * std::numbers::pi / 2, true);
  }
  closeSubpath();
}

}  // namespace platform
