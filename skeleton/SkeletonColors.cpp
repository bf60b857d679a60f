#include "skeleton/SkeletonColors.h"

#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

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

namespace {

// The complement of a resolved colour, by value. Every placeholder tints
// with the complements of the same few colours (a base's light and dark)
// each time it is shown: they are made once. Providers run on any thread
// that resolves.
std::shared_ptr<UIColor> complementOf(const std::shared_ptr<UIColor>& resolved) {
  struct Known {
    std::mutex mutex;
    std::vector<std::pair<std::shared_ptr<UIColor>, std::shared_ptr<UIColor>>> complements;
  };
  // Never destroyed: a worker thread may resolve a colour while the process exits.
  static auto* const known = new Known();
  constexpr std::size_t capacity = 8;
  const std::lock_guard lock(known->mutex);
  for (const auto& [color, complement] : known->complements) {
    if (color == resolved || color->isEqual(*resolved)) {
      return complement;
    }
  }
  const UIColor::HSBA components = resolved->hsba();
  const double factor = SkeletonColors::isLight(*resolved) ? 0.94 : 1.35;
  auto complement =
      UIColor::withHue(components.hue, components.saturation, components.brightness * factor, components.alpha);
  if (known->complements.size() == capacity) {
    known->complements.erase(known->complements.begin());
  }
  known->complements.emplace_back(resolved, complement);
  return complement;
}

}  // namespace

std::shared_ptr<UIColor> SkeletonColors::complementaryColor(const std::shared_ptr<UIColor>& base) {
  return UIColor::dynamic(
      [base](const platform::UITraitCollection& traits) { return complementOf(base->resolvedColor(traits)); });
}

}  // namespace morvik
