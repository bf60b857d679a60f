#pragma once

#include <memory>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/text/UILabel.h"

namespace morvik {

// The temporary height a multi-line label takes while skeletonised, so
// that all its placeholder lines fit.
struct LabelSkeletonHeight {
  static inline const std::string constraintIdentifier = "Skeleton.Constraint.Height";

  // For a label asking for any number of lines (0) or at least two: when
  // its placeholder is shorter than its lines with their spacing and
  // padding, its own height constraints are set aside (backupHeightConstraints)
  // and a temporary one of the lines' height takes their place. An empty
  // label in a stack view that gave it no height gets the text " " first.
  static void adjustSkeletonHeight(platform::UILabel& label);
  // Puts back the height constraints set aside, if any.
  static void restoreBackupHeightConstraints(platform::UILabel& label);

  // The view's own height constraints that the skeleton added.
  static std::vector<std::shared_ptr<platform::NSLayoutConstraint>> skeletonHeightConstraints(
      const platform::UIView& view);
  // Activates "height = height" on the view, identified as
  // "Skeleton.Constraint.Height." and the height with a fractional part ("44.0").
  static void addSkeletonHeightConstraint(platform::UIView& view, platform::CGFloat height);
};

}  // namespace morvik
