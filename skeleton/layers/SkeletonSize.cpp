/*
 * Sizes a placeholder from its view's frame and the view's own size constraints. The constant of
 * each constraint installed on the view for width or height competes with the frame's dimension,
 * and the larger value wins. Content-size constraints that the layout engine adds are left out.
 */
#include "skeleton/layers/SkeletonSize.h"

#include <algorithm>

#include "platform/uikit/layout/NSContentSizeLayoutConstraint.h"

namespace morvik {

using platform::CGFloat;
using platform::NSLayoutAttribute;
using platform::NSLayoutConstraint;
using platform::UIView;

namespace {

// Only constants count; relation, multiplier and priority are ignored. For example, an unlaid-out
// view with frame width 0 and a width constraint of 120 gets 120, while a frame of 200 keeps 200.
CGFloat largestConstant(const UIView& view, NSLayoutAttribute attribute, CGFloat atLeast) {
  for (const auto& constraint : SkeletonSize::ownConstraints(view, attribute)) {
    atLeast = std::max(atLeast, constraint->constant());
  }
  return atLeast;
}

}  // namespace

std::vector<std::shared_ptr<NSLayoutConstraint>> SkeletonSize::ownConstraints(const UIView& view,
                                                                              NSLayoutAttribute attribute) {
  std::vector<std::shared_ptr<NSLayoutConstraint>> own;
  // Only constraints stored on the view itself are read, and they match when the view's attribute
  // is their first attribute.
  for (const auto& constraint : view.constraints()) {
    if (constraint->firstAttribute() == attribute &&
        dynamic_cast<const platform::NSContentSizeLayoutConstraint*>(constraint.get()) == nullptr) {
      own.push_back(constraint);
    }
  }
  return own;
}

CGFloat SkeletonSize::maxWidthOfSkeleton(const UIView& view) {
  return largestConstant(view, NSLayoutAttribute::width, view.frame().size.width);
}

CGFloat SkeletonSize::maxHeightOfSkeleton(const UIView& view) {
  return largestConstant(view, NSLayoutAttribute::height, view.frame().size.height);
}

platform::CGRect SkeletonSize::placeholderBounds(const UIView& view) {
  return {0, 0, maxWidthOfSkeleton(view), maxHeightOfSkeleton(view)};
}

}  // namespace morvik
