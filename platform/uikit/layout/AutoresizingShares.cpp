/*
 * Shares out a change in the superview's length along one axis and applies it to a frame. make
 * turns the three lengths and their flexibility into the fractions for the leading margin and the
 * size. autoresizedFrame calls it once per axis, with margins measured against the old size, and
 * moves and grows the frame by those fractions of the size change.
 */
#include "platform/uikit/layout/AutoresizingShares.h"

namespace platform {

AutoresizingShares AutoresizingShares::make(CGFloat leadingMargin, CGFloat size, CGFloat trailingMargin,
                                            bool flexibleLeading, bool flexibleSize, bool flexibleTrailing) {
  // Only flexible parts count toward the total they are shared against.
  const CGFloat flexibleLength =
      (flexibleLeading ? leadingMargin : 0) + (flexibleSize ? size : 0) + (flexibleTrailing ? trailingMargin : 0);
  const int flexibleCount = int(flexibleLeading) + int(flexibleSize) + int(flexibleTrailing);
  // Nothing flexible: both shares are zero, so the frame stays put and the trailing margin takes
  // the whole change.
  if (flexibleCount == 0) {
    return {};
  }
  // Flexible parts all of zero length split equally: a flexible left margin and width, both 0, get
  // 0.5 each.
  if (flexibleLength == 0) {
    const CGFloat each = 1.0 / flexibleCount;
    return {flexibleLeading ? each : 0, flexibleSize ? each : 0};
  }
  // Example: leading 10, size 30, trailing 60, all flexible: total 100, shares 0.1 and 0.3
  // (trailing 0.6). A growth of 50 moves x by 5 and widens by 15.
  return {flexibleLeading ? leadingMargin / flexibleLength : 0, flexibleSize ? size / flexibleLength : 0};
}

CGRect autoresizedFrame(const CGRect& frame, UIViewAutoresizing mask, CGSize oldSize, CGSize newSize) {
  // The trailing margin is what the old size leaves after the frame; it is negative when the view
  // overhangs its superview.
  const auto horizontal = AutoresizingShares::make(
      frame.origin.x, frame.size.width, oldSize.width - frame.origin.x - frame.size.width,
      mask.contains(UIViewAutoresizing::flexibleLeftMargin()), mask.contains(UIViewAutoresizing::flexibleWidth()),
      mask.contains(UIViewAutoresizing::flexibleRightMargin()));
  const auto vertical = AutoresizingShares::make(
      frame.origin.y, frame.size.height, oldSize.height - frame.origin.y - frame.size.height,
      mask.contains(UIViewAutoresizing::flexibleTopMargin()), mask.contains(UIViewAutoresizing::flexibleHeight()),
      mask.contains(UIViewAutoresizing::flexibleBottomMargin()));
  const CGFloat dx = newSize.width - oldSize.width;
  const CGFloat dy = newSize.height - oldSize.height;
  return {frame.origin.x + horizontal.leadingMargin * dx, frame.origin.y + vertical.leadingMargin * dy,
          frame.size.width + horizontal.size * dx, frame.size.height + vertical.size * dy};
}

}  // namespace platform
