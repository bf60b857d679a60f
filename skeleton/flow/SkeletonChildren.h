#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/UIView.h"

namespace morvik {

// Which children the skeleton walks under a view: a stack view's arranged
// subviews; a table's cells (none while it is out of a window, and through
// any wrapper level between it and them); the content view's subviews of a
// cell or a header or footer; the subviews of any other view.
struct SkeletonChildren {
  static std::vector<std::shared_ptr<platform::UIView>> subviewsToSkeleton(const platform::UIView& view);
  // Those of them marked skeletonable, in order. A view without any is a
  // leaf: only leaves get a placeholder.
  static std::vector<std::shared_ptr<platform::UIView>> subviewsSkeletonables(const platform::UIView& view);
  // The cells, headers and footers a table or a collection view shows, in a
  // window or not.
  static std::vector<std::shared_ptr<platform::UIView>> listElements(const platform::UIView& list);
};

}  // namespace morvik
