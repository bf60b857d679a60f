#pragma once

#include <memory>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIView.h"
#include "skeleton/text/SkeletonTextLineHeight.h"
#include "skeleton/text/SkeletonTextNumberOfLines.h"

namespace morvik {

// How a label's or a text view's placeholder lines look, kept on the view
// (associated objects, one key per property for both classes). A value
// never set reads as the shared appearance's at the time of reading.
// Main thread only.
struct SkeletonTextProperties {
  // How wide the last line is, in per cent of the others; the setter keeps
  // at most 100. Default: the appearance's `multilineLastLineFillPercent`.
  static int lastLineFillPercent(const platform::UIView& view);
  static void setLastLineFillPercent(platform::UIView& view, int percent);
  // Default: the appearance's `multilineCornerRadius`.
  static int linesCornerRadius(const platform::UIView& view);
  static void setLinesCornerRadius(platform::UIView& view, int radius);
  // Space between lines. Default: the appearance's `multilineSpacing`.
  static platform::CGFloat skeletonLineSpacing(const platform::UIView& view);
  static void setSkeletonLineSpacing(platform::UIView& view, platform::CGFloat spacing);
  // Space kept free around the lines. Default zero.
  static platform::UIEdgeInsets paddingInsets(const platform::UIView& view);
  static void setPaddingInsets(platform::UIView& view, platform::UIEdgeInsets insets);
  // Default: the appearance's `textLineHeight`.
  static SkeletonTextLineHeight textLineHeight(const platform::UIView& view);
  static void setTextLineHeight(platform::UIView& view, SkeletonTextLineHeight height);
  // True exactly when `textLineHeight` is `relativeToFont`; setting false
  // stores `fixed` with the appearance's `multilineHeight`.
  static bool useFontLineHeight(const platform::UIView& view);
  static void setUseFontLineHeight(platform::UIView& view, bool useFont);
  // Default `inherited`.
  static SkeletonTextNumberOfLines skeletonTextNumberOfLines(const platform::UIView& view);
  static void setSkeletonTextNumberOfLines(platform::UIView& view, SkeletonTextNumberOfLines lines);

  // A label's own height constraints, set aside while its placeholder needs
  // more height (LabelSkeletonHeight). Default empty.
  static std::vector<std::shared_ptr<platform::NSLayoutConstraint>> backupHeightConstraints(
      const platform::UIView& label);
  static void setBackupHeightConstraints(platform::UIView& label,
                                         std::vector<std::shared_ptr<platform::NSLayoutConstraint>> constraints);
};

}  // namespace morvik
