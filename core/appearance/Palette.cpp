/*
 * Makes the SDK's named colours. Fixed colours are built once into function-local statics that
 * live for the whole process. Dynamic colours are assembled on each call from a light and a dark
 * colour. The theme colour lives in one mutable process-wide slot; it starts as the primaryGreen
 * object and is replaced through setThemeColor, which MVKUIPreferences calls when applying a look.
 * Colours given as bytes pass through fromBytes, which divides each byte by 255.
 */
#include "core/appearance/Palette.h"

#include <utility>

namespace morvik {
namespace {

using platform::UIColor;

// Bytes 0...255 become components, e.g. 33, 160, 56 becomes about 0.129, 0.627, 0.220.
std::shared_ptr<UIColor> fromBytes(int red, int green, int blue, double alpha = 1) {
  return UIColor::withRed(red / 255.0, green / 255.0, blue / 255.0, alpha);
}

// The near-black of the SDK's texts and fills, at an alpha.
std::shared_ptr<UIColor> ink(double alpha) { return fromBytes(8, 8, 8, alpha); }
std::shared_ptr<UIColor> white(double alpha) { return UIColor::withRed(1, 1, 1, alpha); }
std::shared_ptr<UIColor> black(double alpha) { return UIColor::withRed(0, 0, 0, alpha); }

// Leaked on purpose, like every process-wide value of the SDK.
const std::shared_ptr<UIColor>& fixed(std::shared_ptr<UIColor> (*make)()) {
  return *new std::shared_ptr<UIColor>(make());
}

// Made on first use by a thread-safe static initialisation and never destroyed, so a reference to
// the slot stays valid for the process.
std::shared_ptr<UIColor>& currentThemeColor() {
  static auto* color = new std::shared_ptr<UIColor>(Palette::primaryGreen());
  return *color;
}

}  // namespace

const std::shared_ptr<UIColor>& Palette::primaryGreen() {
  static const auto& color = fixed([] { return fromBytes(33, 160, 56); });
  return color;
}

const std::shared_ptr<UIColor>& Palette::accentOrange() {
  static const auto& color = fixed([] { return fromBytes(254, 109, 30); });
  return color;
}

const std::shared_ptr<UIColor>& Palette::borderGray() {
  static const auto& color = fixed([] { return fromBytes(118, 118, 118); });
  return color;
}

const std::shared_ptr<UIColor>& Palette::snackBarBackground() {
  static const auto& color = fixed([] {
    constexpr double component = 0.19555555555555557;
    return UIColor::withRed(component, component, component, 1);
  });
  return color;
}

// Answers a copy of the pointer, so a caller keeps the colour it read even after a later
// replacement.
std::shared_ptr<UIColor> Palette::themeColor() { return currentThemeColor(); }

void Palette::setThemeColor(std::shared_ptr<UIColor> color) {
  // Nil falls back to primaryGreen, so the slot never holds nil.
  currentThemeColor() = color ? std::move(color) : primaryGreen();
}

std::shared_ptr<UIColor> Palette::cardBackground() { return dynamic(UIColor::white(), fromBytes(31, 31, 31)); }

// The same colour serves both styles but is still wrapped as dynamic.
std::shared_ptr<UIColor> Palette::logoShadow() {
  const auto shadow = fromBytes(106, 193, 156);
  return dynamic(shadow, shadow);
}

std::shared_ptr<UIColor> Palette::sheetBackground() { return dynamic(UIColor::white(), fromBytes(39, 39, 39)); }
std::shared_ptr<UIColor> Palette::primaryText() { return dynamic(ink(1), UIColor::white()); }
std::shared_ptr<UIColor> Palette::secondaryText() { return dynamic(ink(0.5), white(0.5)); }
std::shared_ptr<UIColor> Palette::brandGreen() { return dynamic(fromBytes(20, 143, 43), fromBytes(36, 178, 62)); }
std::shared_ptr<UIColor> Palette::listGradientStart() { return dynamic(UIColor::white(), fromBytes(70, 68, 80)); }
std::shared_ptr<UIColor> Palette::listGradientEnd() { return dynamic(UIColor::white(), fromBytes(63, 86, 99)); }
std::shared_ptr<UIColor> Palette::closeButtonFill() { return dynamic(ink(0.02), white(0.06)); }
std::shared_ptr<UIColor> Palette::overlayDim() { return dynamic(black(0.2), black(0.6)); }
std::shared_ptr<UIColor> Palette::cardShadow() { return dynamic(black(0.1), UIColor::clear()); }
std::shared_ptr<UIColor> Palette::separatorLine() { return dynamic(ink(0.08), white(0.1)); }
std::shared_ptr<UIColor> Palette::cellFill() { return dynamic(ink(0.06), white(0.12)); }

// Both colours are captured in the resolver; every style other than dark, unspecified included,
// resolves to the light one.
std::shared_ptr<UIColor> Palette::dynamic(std::shared_ptr<UIColor> light, std::shared_ptr<UIColor> dark) {
  return UIColor::dynamic(
      [light = std::move(light), dark = std::move(dark)](const platform::UITraitCollection& traits) {
        return traits.userInterfaceStyle == platform::UIUserInterfaceStyle::dark ? dark : light;
      });
}

}  // namespace morvik
