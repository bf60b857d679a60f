/*
 * Turns a font table entry into a font. A partner's ready font is resized to the requested size.
 * Otherwise the face is registered from the resource bundle when needed and then loaded by its
 * name.
 */
#include "core/appearance/FontConvertible.h"

#include <algorithm>

#include "core/resources/ResourceBundle.h"
#include "platform/coretext/CTFontManager.h"
#include "platform/swift/FatalError.h"

namespace morvik {
namespace {

void registerFromResources(const FontConvertible& entry) {
  const auto listed = platform::UIFont::fontNamesForFamilyName(entry.family);
  // The family already lists the face, from an earlier registration or from the system, so
  // registering it again is skipped.
  if (std::ranges::find(listed, entry.name) != listed.end()) {
    return;
  }
  if (const auto url = ResourceBundle::resourcesBundle()->urlForResource(entry.path, "")) {
    platform::CTFontManagerRegisterFontsForURL(*url, platform::CTFontManagerScope::process);
  }
}

}  // namespace

std::shared_ptr<platform::UIFont> FontConvertible::font(platform::CGFloat size) const {
  if (customFont) {
    return customFont->withSize(size);
  }
  registerFromResources(*this);
  auto font = platform::UIFont::withName(name, size);
  if (!font) {
    platform::fatalError("Unable to initialize font '" + name + "' (" + family + ")");
  }
  return font;
}

}  // namespace morvik
