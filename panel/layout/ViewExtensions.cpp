/*
 * Small helpers over the platform views: the safe-area insets of a controller's view, and the
 * furthest a scroll view may scroll on each axis.
 */
#include "panel/layout/ViewExtensions.h"

#include <algorithm>

#include "platform/uikit/UIView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {

platform::UIEdgeInsets sp_safeAreaInsets(platform::UIViewController& controller) {
  return controller.view()->safeAreaInsets();
}

platform::CGPoint sp_contentOffsetMax(const platform::UIScrollView& scrollView) {
  const platform::CGSize content = scrollView.contentSize();
  const platform::UIEdgeInsets inset = scrollView.adjustedContentInset();
  const platform::CGRect bounds = scrollView.bounds();
  // Example: content 1000 points tall, a bottom inset of 34 and bounds 600 points tall give 434.
  // Content shorter than the bounds is held at 0. Only the right and bottom insets are counted.
  return {std::max(0.0, content.width + inset.right - bounds.width()),
          std::max(0.0, content.height + inset.bottom - bounds.height())};
}

}  // namespace morvik
