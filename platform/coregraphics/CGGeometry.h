#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/PlatformExport.h"

namespace platform {

// The platform's geometry values: points, sizes, rectangles and vectors in
// points (y grows downwards, as in UIKit). Plain values, freely copied.
using CGFloat = double;

struct MORVIK_PLATFORM_EXPORT CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;

  static constexpr CGPoint zero() { return {}; }
  friend constexpr bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct MORVIK_PLATFORM_EXPORT CGSize {
  CGFloat width = 0;
  CGFloat height = 0;

  static constexpr CGSize zero() { return {}; }
  friend constexpr bool operator==(const CGSize&, const CGSize&) = default;
};

struct MORVIK_PLATFORM_EXPORT CGVector {
  CGFloat dx = 0;
  CGFloat dy = 0;

  static constexpr CGVector zero() { return {}; }
  friend constexpr bool operator==(const CGVector&, const CGVector&) = default;
};

// A rectangle by origin and size. As on the platform, the edges (min, max)
// are read from the standardised rectangle, so a negative size still works.
struct MORVIK_PLATFORM_EXPORT CGRect {
  CGPoint origin;
  CGSize size;

  constexpr CGRect() = default;
  constexpr CGRect(CGPoint rectOrigin, CGSize rectSize) : origin(rectOrigin), size(rectSize) {}
  constexpr CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}

  static constexpr CGRect zero() { return {}; }
  // The null rectangle: what the union of nothing and an empty intersection give.
  static constexpr CGRect null() { return {INFINITY, INFINITY, 0, 0}; }
  bool isNull() const { return std::isinf(origin.x) || std::isinf(origin.y); }
  bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

  CGFloat width() const { return std::abs(size.width); }
  CGFloat height() const { return std::abs(size.height); }
  CGFloat minX() const { return std::min(origin.x, origin.x + size.width); }
  CGFloat maxX() const { return std::max(origin.x, origin.x + size.width); }
  CGFloat midX() const { return origin.x + size.width / 2; }
  CGFloat minY() const { return std::min(origin.y, origin.y + size.height); }
  CGFloat maxY() const { return std::max(origin.y, origin.y + size.height); }
  CGFloat midY() const { return origin.y + size.height / 2; }

  CGRect standardized() const { return {minX(), minY(), width(), height()}; }
  // Shrinks by dx on the left and right and dy on the top and bottom;
  // negative values grow the rectangle. Null when it would turn inside out.
  CGRect insetBy(CGFloat dx, CGFloat dy) const;
  CGRect offsetBy(CGFloat dx, CGFloat dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
  // Half-open: the min edges belong to the rectangle, the max edges do not.
  bool contains(CGPoint point) const;
  bool contains(const CGRect& other) const;
  bool intersects(const CGRect& other) const { return !intersection(other).isNull(); }
  CGRect unionWith(const CGRect& other) const;
  CGRect intersection(const CGRect& other) const;

  friend constexpr bool operator==(const CGRect&, const CGRect&) = default;
};

// The smallest rectangle holding the four corners of `rect`, each mapped by
// `map` (a point to point function); a null rectangle stays null.
template <typename Map>
CGRect boundingBoxOfMappedCorners(const CGRect& rect, const Map& map) {
  if (rect.isNull()) {
    return rect;
  }
  CGRect box = CGRect::null();
  for (const CGPoint corner : {CGPoint{rect.minX(), rect.minY()}, CGPoint{rect.maxX(), rect.minY()},
                               CGPoint{rect.minX(), rect.maxY()}, CGPoint{rect.maxX(), rect.maxY()}}) {
    box = box.unionWith({map(corner), CGSize::zero()});
  }
  return box;
}

// Rounds a length to the device pixel grid of `scale`: round(value·scale)/scale
// with halves away from zero, the rounding every frame computation shares.
inline CGFloat roundToPixels(CGFloat value, CGFloat scale) {
  return scale > 0 ? std::round(value * scale) / scale : std::round(value);
}

// Rounds a length up to the pixel grid of `scale`, as content sizes are; a
// length a hair above a pixel boundary (floating-point noise) stays on it.
inline CGFloat ceilToPixels(CGFloat value, CGFloat scale) {
  constexpr CGFloat kNoise = 1e-6;
  const CGFloat grid = scale > 0 ? scale : 1;
  return std::ceil(value * grid - kNoise) / grid;
}

}  // namespace platform
