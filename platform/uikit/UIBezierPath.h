#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGPath.h"
#include "platform/objc/NSObject.h"

namespace platform {

// Corners of a rectangle, for rounding some of them.
struct MORVIK_PLATFORM_EXPORT UIRectCorner {
  unsigned rawValue = 0;

  static constexpr UIRectCorner topLeft() { return {1}; }
  static constexpr UIRectCorner topRight() { return {2}; }
  static constexpr UIRectCorner bottomLeft() { return {4}; }
  static constexpr UIRectCorner bottomRight() { return {8}; }
  static constexpr UIRectCorner allCorners() { return {15}; }

  constexpr bool contains(UIRectCorner corners) const { return (rawValue & corners.rawValue) == corners.rawValue; }
  friend constexpr UIRectCorner operator|(UIRectCorner first, UIRectCorner second) {
    return {first.rawValue | second.rawValue};
  }
};

// A path being built, as UIKit code draws outlines: lines and circular
// arcs, `clockwise` as seen on screen. Rounded corners are circular arcs.
// Main thread only.
class MORVIK_PLATFORM_EXPORT UIBezierPath : public NSObject {
public:
  static std::shared_ptr<UIBezierPath> rect(const CGRect& rect);
  // The corners named are rounded by the radii's width, cut to half the shorter side.
  static std::shared_ptr<UIBezierPath> roundedRect(const CGRect& rect, UIRectCorner corners, CGSize cornerRadii);

  void move(CGPoint point) { path_.move(point); }
  void addLine(CGPoint point) { path_.addLine(point); }
  void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    path_.addArc(center, radius, startAngle, endAngle, clockwise);
  }
  void close() { path_.closeSubpath(); }
  void append(const UIBezierPath& other) { path_.addPath(other.path_); }

  bool usesEvenOddFillRule() const { return usesEvenOddFillRule_; }
  void setUsesEvenOddFillRule(bool evenOdd) { usesEvenOddFillRule_ = evenOdd; }
  const CGPath& cgPath() const { return path_; }

private:
  CGPath path_;
  bool usesEvenOddFillRule_ = false;
};

}  // namespace platform
