#pragma once

#include "platform/coregraphics/CGGeometry.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/text/NSParagraphStyle.h"
#include "skeleton/SkeletonConfig.h"
#include "skeleton/text/SkeletonTextNode.h"

namespace morvik {

// The lines of one text placeholder, as its text node and layer describe them.
struct SkeletonMultilinesLayerConfig {
  int lines = 0;
  platform::CGFloat lineHeight = 0;
  SkeletonType type = SkeletonType::solid;
  int lastLineFillPercent = 0;
  int multilineCornerRadius = 0;
  platform::CGFloat multilineSpacing = 0;
  platform::UIEdgeInsets paddingInsets;
  platform::NSTextAlignment alignment = platform::NSTextAlignment::natural;
  bool isRTL = false;
  bool shouldCenterVertically = false;

  // Of `node`'s view `holder` (null once gone: left to right) and its placeholder layer.
  static SkeletonMultilinesLayerConfig make(const SkeletonTextNode& node, const platform::CALayer& placeholder,
                                            const platform::UIView* holder);
};

}  // namespace morvik
