#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/coregraphics/CGGeometry.h"
#include "platform/uikit/UIColor.h"
#include "skeleton/text/SkeletonTextLineHeight.h"

namespace morvik {

// The colours of a gradient placeholder.
struct SkeletonGradient {
  std::vector<std::shared_ptr<platform::UIColor>> gradientColors;

  // Three stops: the base, its complementary colour (SkeletonColors), the base.
  static SkeletonGradient withBaseColor(const std::shared_ptr<platform::UIColor>& baseColor);
};

// The skeleton's shared defaults, which views without settings of their
// own follow. One instance for the process, made on first use; every field
// may be changed. Main thread only.
class SkeletonAppearance {
public:
  static SkeletonAppearance& shared();
  // Puts every field back to its default, for tests.
  static void resetForTesting();

  std::shared_ptr<platform::UIColor> tintColor;
  SkeletonGradient gradient;
  platform::CGFloat multilineHeight = 15;
  platform::CGFloat multilineSpacing = 10;
  int multilineLastLineFillPercent = 70;
  int multilineCornerRadius = 0;
  bool renderSingleLineAsView = false;
  float skeletonCornerRadius = 0;

  // Until set, the first read makes it `fixed(multilineHeight)` with the
  // height of that moment and keeps it.
  SkeletonTextLineHeight textLineHeight();
  void setTextLineHeight(SkeletonTextLineHeight height) { textLineHeight_ = height; }

private:
  SkeletonAppearance();

  std::optional<SkeletonTextLineHeight> textLineHeight_;
};

}  // namespace morvik
