/*
 * Builds and lays out the bars that stand for text lines in a placeholder layer.
 * addMultilinesLayers creates the bars through SkeletonMultilineLayerBuilder, whose name marks
 * them. updateMultilinesLayers finds them again by that name and recomputes every frame from the
 * layer's current bounds. The number of bars found, not config.lines, decides the layout.
 */
#include "skeleton/text/MultilinesLayers.h"

#include <algorithm>
#include <cmath>

#include "skeleton/SkeletonAppearance.h"
#include "skeleton/text/SkeletonMultilineLayerBuilder.h"

namespace morvik {

using platform::CALayer;
using platform::CGFloat;
using platform::CGRect;

namespace {

// A single line fills the whole placeholder when the appearance says so.
CGFloat lineHeightFor(int count, const CALayer& layer, const SkeletonMultilinesLayerConfig& config) {
  return count == 1 && SkeletonAppearance::shared().renderSingleLineAsView ? layer.bounds().size.height
                                                                           : config.lineHeight;
}

CGFloat lastLineX(CGFloat width, CGFloat leading, CGFloat trailing, const CALayer& line,
                  const SkeletonMultilinesLayerConfig& config) {
  const auto superlayer = line.superlayer();
  // Positions are measured across the superlayer's width, which is 0 when the line has no
  // superlayer.
  const CGFloat parentWidth = superlayer ? superlayer->bounds().size.width : 0;
  switch (config.alignment) {
    case platform::NSTextAlignment::center:
      // Example: a width of 200, leading 10, trailing 10 and a bar 90 wide give x = (10 + 200 - 10
      // - 90) / 2 = 55.
      return (leading + parentWidth - trailing - width) / 2;
    case platform::NSTextAlignment::right:
      return parentWidth - width - trailing;
    case platform::NSTextAlignment::natural:
      return config.isRTL ? parentWidth - width - trailing : leading;
    case platform::NSTextAlignment::left:
    case platform::NSTextAlignment::justified:
      break;
  }
  return leading;
}

}  // namespace

std::vector<std::shared_ptr<CALayer>> MultilinesLayers::skeletonSublayers(const CALayer& layer) {
  std::vector<std::shared_ptr<CALayer>> lines;
  for (const auto& sublayer : layer.sublayers()) {
    if (isSkeletonSublayer(*sublayer)) {
      lines.push_back(sublayer);
    }
  }
  return lines;
}

bool MultilinesLayers::isSkeletonSublayer(const CALayer& sublayer) {
  return sublayer.name() == SkeletonMultilineLayerBuilder::sublayerName;
}

int MultilinesLayers::lineCount(const CALayer& layer, const SkeletonMultilinesLayerConfig& config) {
  const CGFloat available = layer.bounds().size.height - config.paddingInsets.top - config.paddingInsets.bottom;
  // Example: a height of 100 with padding 10 and 10 leaves 80. Lines of 15 with spacing 10 give 80
  // / 25 = 3.2, which rounds to 3.
  const CGFloat fitting = std::round(available / (config.lineHeight + config.multilineSpacing));
  // A zero result, where less than half a line fits, and the infinite or undefined quotient from a
  // zero divisor all give no lines.
  if (!std::isnormal(fitting)) {
    return 0;
  }
  // A line thinner than a point cannot be told from its neighbours: a
  // height and spacing adding up to almost nothing give no more lines than points.
  const CGFloat most = std::max<CGFloat>(1, std::ceil(available));
  return static_cast<int>(std::clamp<CGFloat>(fitting, 1, most));
}

void MultilinesLayers::addMultilinesLayers(CALayer& layer, const SkeletonMultilinesLayerConfig& config) {
  // A config count below 1 means as many as fit; a computed count of 0 then adds no bars.
  const int count = config.lines < 1 ? lineCount(layer, config) : config.lines;
  const CGFloat fullWidth = layer.bounds().size.width - config.paddingInsets.left - config.paddingInsets.right;
  SkeletonMultilineLayerBuilder builder;
  builder.skeletonType = config.type;
  builder.height = lineHeightFor(count, layer, config);
  builder.cornerRadius = config.multilineCornerRadius;
  builder.multilineSpacing = config.multilineSpacing;
  builder.paddingInsets = config.paddingInsets;
  for (int index = 0; index < count; ++index) {
    builder.index = index;
    // The last bar takes lastLineFillPercent of the padded width: for example, 70 percent of 180
    // is 126.
    builder.width = index == count - 1 ? fullWidth * config.lastLineFillPercent / 100 : fullWidth;
    // When the builder yields nothing for an index, that bar is skipped, so fewer bars than the
    // count can be added.
    if (auto line = builder.build()) {
      layer.addSublayer(std::move(line));
    }
  }
}

void MultilinesLayers::updateMultilinesLayers(const CALayer& layer, const SkeletonMultilinesLayerConfig& config) {
  const auto lines = skeletonSublayers(layer);
  if (lines.empty()) {
    return;
  }
  const platform::UIEdgeInsets& padding = config.paddingInsets;
  // Right-to-left text swaps the sides: padding left 10 and right 20 give leading 20 and trailing
  // 10.
  const CGFloat leading = config.isRTL ? padding.right : padding.left;
  const CGFloat trailing = config.isRTL ? padding.left : padding.right;
  const int count = static_cast<int>(lines.size());
  const CGFloat height = lineHeightFor(count, layer, config);
  const CGFloat fullWidth = layer.bounds().size.width - leading - trailing;
  for (int index = 0; index < count; ++index) {
    // Bars step down by height plus spacing: top 10, height 15 and spacing 10 put them at 10, 35
    // and 60.
    const CGFloat y = padding.top + (config.multilineSpacing + height) * index;
    CALayer& line = *lines[static_cast<std::size_t>(index)];
    if (index < count - 1) {
      line.setFrame({leading, y, fullWidth, height});
      continue;
    }
    const CGFloat width = fullWidth * config.lastLineFillPercent / 100;
    line.setFrame({lastLineX(width, leading, trailing, line, config), y, width, height});
  }
  if (config.shouldCenterVertically) {
    const CGFloat bottom = lines.back()->frame().maxY();
    // Every bar moves by half of the layer's height less the last bar's bottom edge and both
    // paddings.
    const CGFloat shift = (layer.bounds().size.height - (bottom + padding.top + padding.bottom)) / 2;
    for (const auto& line : lines) {
      CGRect frame = line->frame();
      frame.origin.y += shift;
      line->setFrame(frame);
    }
  }
}

}  // namespace morvik
