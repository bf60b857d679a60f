#pragma once

#include "platform/PlatformExport.h"
#include "platform/coregraphics/CGGeometry.h"

namespace platform {

// Distances inwards from the four edges of a rectangle. A plain value.
struct MORVIK_PLATFORM_EXPORT UIEdgeInsets {
  CGFloat top = 0;
  CGFloat left = 0;
  CGFloat bottom = 0;
  CGFloat right = 0;

  static constexpr UIEdgeInsets zero() { return {}; }
  // The rectangle with the insets taken off its edges (UIEdgeInsetsInsetRect).
  CGRect inset(const CGRect& rect) const {
    return {rect.origin.x + left, rect.origin.y + top, rect.size.width - left - right, rect.size.height - top - bottom};
  }
  friend constexpr UIEdgeInsets operator+(const UIEdgeInsets& first, const UIEdgeInsets& second) {
    return {first.top + second.top, first.left + second.left, first.bottom + second.bottom, first.right + second.right};
  }
  friend constexpr bool operator==(const UIEdgeInsets&, const UIEdgeInsets&) = default;
};

}  // namespace platform
