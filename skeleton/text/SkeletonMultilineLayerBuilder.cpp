/*
 * Turns the builder's optional fields into one placeholder line layer, or null until all five are
 * set. The spacing is read from the shared appearance at construction and can be changed before
 * `build`.
 */
#include "skeleton/text/SkeletonMultilineLayerBuilder.h"

#include "platform/quartzcore/CAGradientLayer.h"
#include "skeleton/SkeletonAppearance.h"

namespace morvik {

SkeletonMultilineLayerBuilder::SkeletonMultilineLayerBuilder()
    : multilineSpacing(SkeletonAppearance::shared().multilineSpacing) {}

std::shared_ptr<platform::CALayer> SkeletonMultilineLayerBuilder::build() const {
  if (!skeletonType || !index || !height || !width || !cornerRadius) {
    return nullptr;
  }
  std::shared_ptr<platform::CALayer> line = *skeletonType == SkeletonType::gradient
                                                ? platform::make<platform::CAGradientLayer>()
                                                : platform::make<platform::CALayer>();
  line->setAnchorPoint({0, 0});
  line->setName(sublayerName);
  // Each line steps down by its height plus the spacing. For example, index 2, height 10, spacing
  // 4 and top padding 5 give y = 5 + 14 × 2 = 33.
  line->setFrame({paddingInsets.left, paddingInsets.top + (*height + multilineSpacing) * *index, *width, *height});
  line->setCornerRadius(*cornerRadius);
  line->setMasksToBounds(true);
  return line;
}

}  // namespace morvik
