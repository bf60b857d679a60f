/*
 * Implements the rectangle operations that need more than one line: inset, containment, union and
 * intersection. Each works from min and max edges, so a negative size behaves like its
 * standardised rectangle. The null rectangle is an identity for union and absorbs intersection.
 */
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
  if (isNull()) {
    return *this;
  }
  // Standardising first moves the edges inward even when the stored size is negative.
  const CGRect rect = standardized();
  const CGFloat width = rect.size.width - 2 * dx;
  const CGFloat height = rect.size.height - 2 * dy;
  // Example: width 10 with dx 6 gives −2, so the result is null; dx 5 gives a zero-width
  // rectangle, which is not null.
  if (width < 0 || height < 0) {
    return null();
  }
  return {rect.origin.x + dx, rect.origin.y + dy, width, height};
}

bool CGRect::contains(CGPoint point) const {
  // Example: for rect 0,0,10,10, the point (0,0) is inside and (10,5) is not.
  return !isNull() && point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool CGRect::contains(const CGRect& other) const {
  if (isNull() || other.isNull()) {
    return false;
  }
  return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

CGRect CGRect::unionWith(const CGRect& other) const {
  if (isNull()) {
    // Null is the identity for union, so the other side comes back standardised.
    return other.standardized();
  }
  if (other.isNull()) {
    return standardized();
  }
  const CGFloat left = std::min(minX(), other.minX());
  const CGFloat top = std::min(minY(), other.minY());
  return {left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top};
}

CGRect CGRect::intersection(const CGRect& other) const {
  if (isNull() || other.isNull()) {
    return null();
  }
  const CGFloat left = std::max(minX(), other.minX());
  const CGFloat top = std::max(minY(), other.minY());
  const CGFloat right = std::min(maxX(), other.maxX());
  const CGFloat bottom = std::min(maxY(), other.maxY());
  // Touching rectangles (right == left) give a zero-size rectangle, not null, so intersects
  // reports them as intersecting.
  if (right < left || bottom < top) {
    return null();
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace platform
