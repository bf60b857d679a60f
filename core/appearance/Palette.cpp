#include "core/appearance/Palette.h"

#include <utility>

namespace morvik {
namespace {

std::shared_ptr<platform::UIColor> fromBytes(int red, int green, int blue) {
  return platform::UIColor::withRed(red / 255.0, green / 255.0, blue / 255.0, 1);
}

// Leaked on purpose, like every process-wide value of the SDK.
std::shared_ptr<platform::UIColor>& currentThemeColor() {
  static auto* color = new std::shared_ptr<platform::UIColor>(Palette::primaryGreen());
  return *color;
}

}  // namespace

const std::shared_ptr<platform::UIColor>& Palette::primaryGreen() {
  static const auto* color = new std::shared_ptr<platform::UIColor>(fromBytes(33, 160, 56));
  return *color;
}

std::shared_ptr<platform::UIColor> Palette::themeColor() { return currentThemeColor(); }

void Palette::setThemeColor(std::shared_ptr<platform::UIColor> color) {
  currentThemeColor() = color ? std::move(color) : primaryGreen();
}

std::shared_ptr<platform::UIColor> Palette::sheetBackground() {
  return dynamic(platform::UIColor::white(), fromBytes(39, 39, 39));
}

std::shared_ptr<platform::UIColor> Palette::dynamic(std::shared_ptr<platform::UIColor> light,
                                                    std::shared_ptr<platform::UIColor> dark) {
  return platform::UIColor::dynamic(
      [light = std::move(light), dark = std::move(dark)](const platform::UITraitCollection& traits) {
        return traits.userInterfaceStyle == platform::UIUserInterfaceStyle::dark ? dark : light;
      });
}

}  // namespace morvik
