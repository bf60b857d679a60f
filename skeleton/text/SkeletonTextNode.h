#pragma once

#include <optional>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/text/NSParagraphStyle.h"

namespace morvik {

// What the line builder reads of a label or a text view: its properties
// (SkeletonTextProperties) worked out for that kind of view.
struct SkeletonTextNode {
  platform::CGFloat estimatedLineHeight = 0;
  // 0 and -1 mean as many lines as fit.
  int estimatedNumberOfLines = 0;
  platform::NSTextAlignment textAlignment = platform::NSTextAlignment::natural;
  int lastLineFillPercent = 0;
  int multilineCornerRadius = 0;
  platform::CGFloat multilineSpacing = 0;
  platform::UIEdgeInsets paddingInsets;
  // Labels centre their lines in the placeholder; text views read from the top.
  bool shouldCenterVertically = false;

  // The node of a label or a text view; nullopt for any other view.
  static std::optional<SkeletonTextNode> of(const platform::UIView& view);
  // The node when the view's placeholder is drawn as lines: a label or text
  // view asking for any number of lines (-1 or 0), more than one, or one
  // while the appearance does not render single lines as plain blocks.
  static std::optional<SkeletonTextNode> withLines(const platform::UIView& view);
};

}  // namespace morvik
