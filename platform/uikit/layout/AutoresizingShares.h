#pragma once

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/layout/UIViewAutoresizing.h"

namespace platform {

// How a change of the superview's length along one axis is shared out
// between a view's leading margin and its size (the trailing margin takes
// the rest): the flexible parts share it in proportion to their current
// lengths, or equally when those are all zero. The one rule behind both
// the engine's autoresizing constraints and plain autoresizing.
struct AutoresizingShares {
  CGFloat leadingMargin = 0;
  CGFloat size = 0;

  static AutoresizingShares make(CGFloat leadingMargin, CGFloat size, CGFloat trailingMargin, bool flexibleLeading,
                                 bool flexibleSize, bool flexibleTrailing);
};

// Where a view with `mask` at `frame` goes when its superview's size changes
// from `oldSize` to `newSize`, by those shares.
CGRect autoresizedFrame(const CGRect& frame, UIViewAutoresizing mask, CGSize oldSize, CGSize newSize);

}  // namespace platform
