#pragma once

#include <memory>

#include "platform/uikit/UIColor.h"

namespace morvik {

// The skeleton's colour rules.
struct SkeletonColors {
  // The default placeholder colour: RGB 236/240/241 in the light style,
  // 28/35/37 in the dark one. One dynamic colour for the process.
  static const std::shared_ptr<platform::UIColor>& skeletonDefault();

  // Whether the colour's perceived brightness, (299 R + 587 G + 114 B) / 1000
  // of its components, is at least 0.5. A colour of fewer than three
  // components (a grey) counts as not light.
  static bool isLight(const platform::UIColor& color);

  // A dynamic colour: `base` resolved for the traits asked, its brightness
  // times 0.94 when it is light and times 1.35 when it is not.
  static std::shared_ptr<platform::UIColor> complementaryColor(const std::shared_ptr<platform::UIColor>& base);
};

}  // namespace morvik
