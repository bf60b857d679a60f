/*
 * Copies a text node's line settings into one value and adds two facts the node lacks: whether the
 * placeholder layer is a gradient, and whether the view lays out right to left.
 */
#include "skeleton/text/SkeletonMultilinesLayerConfig.h"

#include "platform/quartzcore/CAGradientLayer.h"

namespace morvik {

SkeletonMultilinesLayerConfig SkeletonMultilinesLayerConfig::make(const SkeletonTextNode& node,
                                                                  const platform::CALayer& placeholder,
                                                                  const platform::UIView* holder) {
  SkeletonMultilinesLayerConfig config;
  config.lines = node.estimatedNumberOfLines;
  config.lineHeight = node.estimatedLineHeight;
  // The kind follows the layer's dynamic class, so a gradient placeholder gets gradient lines and
  // any other layer gets solid ones.
  config.type = dynamic_cast<const platform::CAGradientLayer*>(&placeholder) != nullptr ? SkeletonType::gradient
                                                                                        : SkeletonType::solid;
  config.lastLineFillPercent = node.lastLineFillPercent;
  config.multilineCornerRadius = node.multilineCornerRadius;
  config.multilineSpacing = node.multilineSpacing;
  config.paddingInsets = node.paddingInsets;
  config.alignment = node.textAlignment;
  config.isRTL = holder != nullptr && holder->effectiveUserInterfaceLayoutDirection() ==
                                          platform::UIUserInterfaceLayoutDirection::rightToLeft;
  config.shouldCenterVertically = node.shouldCenterVertically;
  return config;
}

}  // namespace morvik
