/*
 * Holds the one shared appearance, built with the default placeholder colour and a three-stop
 * gradient around it.
 */
#include "skeleton/SkeletonAppearance.h"

#include "skeleton/SkeletonColors.h"

namespace morvik {

SkeletonGradient SkeletonGradient::withBaseColor(const std::shared_ptr<platform::UIColor>& baseColor) {
  return {{baseColor, SkeletonColors::complementaryColor(baseColor), baseColor}};
}

SkeletonAppearance::SkeletonAppearance()
    : tintColor(SkeletonColors::skeletonDefault()),
      gradient(SkeletonGradient::withBaseColor(SkeletonColors::skeletonDefault())) {}

SkeletonAppearance& SkeletonAppearance::shared() {
  static SkeletonAppearance appearance;
  return appearance;
}

// Assigning a fresh instance keeps every reference to shared() valid.
void SkeletonAppearance::resetForTesting() { shared() = SkeletonAppearance(); }

// The height cached here is the one of the first read; later changes to multilineHeight do not
// reach it.
SkeletonTextLineHeight SkeletonAppearance::textLineHeight() {
  if (!textLineHeight_) {
    textLineHeight_ = SkeletonTextLineHeight::fixed(multilineHeight);
  }
  return *textLineHeight_;
}

}  // namespace morvik
