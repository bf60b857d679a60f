#pragma once

#include <memory>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIView.h"

namespace morvik {

// How large a view's placeholder is: its frame, or more when the view's
// own size constraints ask for more (a view not laid out yet still gets
// its placeholder size).
struct SkeletonSize {
  // The view's own constraints (installed on it) on `attribute`, without
  // the engine's content-size constraints.
  static std::vector<std::shared_ptr<platform::NSLayoutConstraint>> ownConstraints(
      const platform::UIView& view, platform::NSLayoutAttribute attribute);

  // The larger of the frame width and the largest constant of the view's own width constraints.
  static platform::CGFloat maxWidthOfSkeleton(const platform::UIView& view);
  // The same with the height.
  static platform::CGFloat maxHeightOfSkeleton(const platform::UIView& view);

  // The placeholder's bounds: (0, 0, maxWidth, maxHeight). Its origin stays
  // at 0 wherever the view sits, or its text bars would be drawn shifted.
  static platform::CGRect placeholderBounds(const platform::UIView& view);
};

}  // namespace morvik
