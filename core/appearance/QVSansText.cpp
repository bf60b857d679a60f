/*
 * Keeps the three fixed face entries as leaked statics and two mutable theme entries seeded from
 * medium and semibold. Replacing a theme font rebuilds that entry from its fixed entry, so the
 * entry differs from the bundle face only in customFont.
 */
#include "core/appearance/QVSansText.h"

#include <utility>

namespace morvik {
namespace {

constexpr auto kFamily = "QV Sans Text";

// Takes the entry by value and returns the copy with the font attached, leaving the fixed entry
// untouched.
FontConvertible withFont(FontConvertible entry, std::shared_ptr<platform::UIFont> font) {
  entry.customFont = std::move(font);
  return entry;
}

// Leaked on purpose, like every process-wide value of the SDK.
FontConvertible& currentThemeMedium() {
  // Copies the fixed medium entry on first use, so the theme entry starts without a ready font.
  static auto* entry = new FontConvertible(QVSansText::medium());
  return *entry;
}

FontConvertible& currentThemeSemibold() {
  static auto* entry = new FontConvertible(QVSansText::semibold());
  return *entry;
}

}  // namespace

const FontConvertible& QVSansText::bold() {
  static const auto* entry = new FontConvertible{"QVSansText-Bold", kFamily, "QVSansText-Bold.otf", nullptr};
  return *entry;
}

const FontConvertible& QVSansText::medium() {
  static const auto* entry = new FontConvertible{"QVSansText-Medium", kFamily, "QVSansText-Medium.otf", nullptr};
  return *entry;
}

// The file is spelled "SemiBold", the face "Semibold".
const FontConvertible& QVSansText::semibold() {
  static const auto* entry = new FontConvertible{"QVSansText-Semibold", kFamily, "QVSansText-SemiBold.otf", nullptr};
  return *entry;
}

// Returns copies, so an entry a caller already holds does not change when its theme font is later
// replaced.
FontConvertible QVSansText::themeMedium() { return currentThemeMedium(); }
FontConvertible QVSansText::themeSemibold() { return currentThemeSemibold(); }

void QVSansText::setThemeMediumFont(std::shared_ptr<platform::UIFont> font) {
  currentThemeMedium() = withFont(medium(), std::move(font));
}

void QVSansText::setThemeSemiboldFont(std::shared_ptr<platform::UIFont> font) {
  currentThemeSemibold() = withFont(semibold(), std::move(font));
}

}  // namespace morvik
