#pragma once

#include <memory>
#include <optional>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/quartzcore/CALayer.h"
#include "platform/uikit/UIEdgeInsets.h"
#include "skeleton/SkeletonConfig.h"

namespace morvik {

// Builds one placeholder text line: a rounded bar at its place in the
// stack of lines, named so that its placeholder finds it again. Lines
// start at the left padding; laying them out again aligns them.
class SkeletonMultilineLayerBuilder {
public:
  static inline const std::string sublayerName = "SkeletonSubLayersName";

  std::optional<SkeletonType> skeletonType;
  std::optional<int> index;
  std::optional<platform::CGFloat> height;
  std::optional<platform::CGFloat> width;
  std::optional<int> cornerRadius;
  platform::CGFloat multilineSpacing;
  platform::UIEdgeInsets paddingInsets;

  // Spacing starts as the shared appearance's.
  SkeletonMultilineLayerBuilder();

  // A gradient or plain layer framed at (left padding, top padding +
  // (height + spacing) × index, width, height), rounded and clipping; null
  // while the type, index, height, width or corner radius is missing.
  std::shared_ptr<platform::CALayer> build() const;
};

}  // namespace morvik
