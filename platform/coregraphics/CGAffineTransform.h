#pragma once

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// A 2-D affine transform in the platform's layout: a point maps to
// (a·x + c·y + tx, b·x + d·y + ty). A plain value.
struct MORVIK_PLATFORM_EXPORT CGAffineTransform {
  CGFloat a = 1;
  CGFloat b = 0;
  CGFloat c = 0;
  CGFloat d = 1;
  CGFloat tx = 0;
  CGFloat ty = 0;

  static constexpr CGAffineTransform identity() { return {}; }
  static constexpr CGAffineTransform translation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }
  static constexpr CGAffineTransform scale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Positive angles turn clockwise on screen (y grows downwards).
  static CGAffineTransform rotation(CGFloat angle);

  bool isIdentity() const { return *this == identity(); }
  // This transform followed by `then`.
  CGAffineTransform concatenating(const CGAffineTransform& then) const;
  CGAffineTransform translatedBy(CGFloat x, CGFloat y) const { return translation(x, y).concatenating(*this); }
  CGAffineTransform scaledBy(CGFloat x, CGFloat y) const { return scale(x, y).concatenating(*this); }
  CGAffineTransform rotated(CGFloat angle) const { return rotation(angle).concatenating(*this); }
  // The inverse; a singular transform comes back unchanged, as on the platform.
  CGAffineTransform inverted() const;

  CGPoint apply(CGPoint point) const { return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty}; }
  CGSize apply(CGSize size) const { return {a * size.width + c * size.height, b * size.width + d * size.height}; }
  // The smallest rectangle holding the transformed corners.
  CGRect apply(const CGRect& rect) const;

  friend constexpr bool operator==(const CGAffineTransform&, const CGAffineTransform&) = default;
};

}  // namespace platform
