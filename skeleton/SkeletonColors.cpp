#include "skeleton/SkeletonColors.h"

namespace morvik {

using platform::UIColor;

const std::shared_ptr<UIColor>& SkeletonColors::skeletonDefault() {
  static const auto light = UIColor::withRed(236.0 / 255, 240.0 / 255, 241.0 / 255, 1);
  static const auto dark = UIColor::withRed(28.0 / 255, 35.0 / 255, 37.0 / 255, 1);
  static const auto color = UIColor::dynamic([](const platform::UITraitCollection& traits) {
    return traits.userInterfaceStyle == platform::UIUserInterfaceStyle::dark ? dark : light;
  });
  return color;
}

bool SkeletonColors::isLight(const UIColor& color) {
  const platform::CGColorRef resolved = color.cgColor();
  if (!resolved || resolved->numberOfComponents() < 3) {
    return false;
  }
  const auto& components = resolved->components();
  return (299 * components[0] + 587 * components[1] + 114 * components[2]) / 1000 >= 0.5;
}

std::shared_ptr<UIColor> SkeletonColors::complementaryColor(const std::shared_ptr<UIColor>& base) {
  return UIColor::dynamic([base](const platform::UITraitCollection& traits) {
    const auto resolved = base->resolvedColor(traits);
    const UIColor::HSBA components = resolved->hsba();
    const double factor = isLight(*resolved) ? 0.94 : 1.35;
    return UIColor::withHue(components.hue, components.saturation, components.brightness * factor, components.alpha);
  });
}

}  // namespace morvik
