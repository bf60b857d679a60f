#include "platform/uikit/layout/AutoresizingShares.h"

namespace platform {

AutoresizingShares AutoresizingShares::make(CGFloat leadingMargin, CGFloat size, CGFloat trailingMargin,
                                            bool flexibleLeading, bool flexibleSize, bool flexibleTrailing) {
  const CGFloat flexibleLength = (flexibleLeading ? leadingMargin : 0) + (flexibleSize ? size : 0) +
                                 (flexibleTrailing ? trailingMargin : 0);
  const int flexibleCount = int(flexibleLeading) + int(flexibleSize) + int(flexibleTrailing);
  if (flexibleCount == 0) {
    return {};
  }
  if (flexibleLength == 0) {
    const CGFloat each = 1.0 / flexibleCount;
    return {flexibleLeading ? each : 0, flexibleSize ? each : 0};
  }
  return {flexibleLeading ? leadingMargin / flexibleLength : 0, flexibleSize ? size / flexibleLength : 0};
}

}  // namespace platform
