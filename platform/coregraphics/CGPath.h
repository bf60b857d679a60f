#pragma once

#include <vector>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// One step of a path: start a subpath, a straight line, a circular arc, or
// closing the current subpath.
struct MORVIK_PLATFORM_EXPORT CGPathElement {
  enum class Type { moveToPoint, addLineToPoint, addArc, closeSubpath };

  Type type = Type::moveToPoint;
  CGPoint point;  // moveToPoint and addLineToPoint
  // addArc: from startAngle to endAngle around center. `clockwise` is as seen
  // on screen with y growing downwards (angles increase clockwise there),
  // which is what UIBezierPath means by it. A current point is joined to the
  // arc's start by a line.
  CGPoint center;
  CGFloat radius = 0;
  CGFloat startAngle = 0;
  CGFloat endAngle = 0;
  bool clockwise = true;

  friend bool operator==(const CGPathElement&, const CGPathElement&) = default;
};

// A path as its list of elements: what shape layers fill and shadows follow.
// A value type (the platform's immutable and mutable paths in one).
class MORVIK_PLATFORM_EXPORT CGPath {
public:
  void move(CGPoint point) { elements_.push_back({CGPathElement::Type::moveToPoint, point, {}, 0, 0, 0, true}); }
  void addLine(CGPoint point) { elements_.push_back({CGPathElement::Type::addLineToPoint, point, {}, 0, 0, 0, true}); }
  void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    elements_.push_back({CGPathElement::Type::addArc, {}, center, radius, startAngle, endAngle, clockwise});
  }
  void closeSubpath() { elements_.push_back({CGPathElement::Type::closeSubpath, {}, {}, 0, 0, 0, true}); }
  // A closed rectangle, clockwise from its top-left corner.
  void addRect(const CGRect& rect);
  // A closed rectangle with each corner rounded by its own radius (0: square),
  // clockwise from the top edge. Radii are cut to half the shorter side.
  void addRoundedRect(const CGRect& rect, CGFloat topLeft, CGFloat topRight, CGFloat bottomRight, CGFloat bottomLeft);
  void addPath(const CGPath& other) {
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
  }

  bool isEmpty() const { return elements_.empty(); }
  const std::vector<CGPathElement>& elements() const { return elements_; }

  friend bool operator==(const CGPath&, const CGPath&) = default;

private:
  std::vector<CGPathElement> elements_;
};

// How a path's inside is decided where subpaths overlap.
enum class CGPathFillRule { winding, evenOdd };

}  // namespace platform
