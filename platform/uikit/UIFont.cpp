/*
 * Builds fonts from faces found in the shared FontRegistry and asks the current TextEngine for
 * metrics on each call, so a font itself stores only its face and size.
 */
#include "platform/uikit/UIFont.h"

#include "platform/coretext/FontRegistry.h"
#include "platform/uikit/text/TextEngine.h"

namespace platform {

std::shared_ptr<UIFont> UIFont::withName(std::string_view fontName, CGFloat fontSize) {
  auto face = FontRegistry::shared().face(fontName);
  // An unknown name gives nullptr; there is no fallback to the system face.
  return face ? make<UIFont>(Token(), std::move(*face), fontSize) : nullptr;
}

std::vector<std::string> UIFont::fontNamesForFamilyName(std::string_view familyName) {
  return FontRegistry::shared().postScriptNames(familyName);
}

std::shared_ptr<UIFont> UIFont::systemFont(CGFloat fontSize) { return systemFont(fontSize, Weight::regular); }

std::shared_ptr<UIFont> UIFont::systemFont(CGFloat fontSize, Weight weight) {
  // The weight only picks one of two faces: medium (0.23) gives the regular face, semibold (0.3)
  // and heavier the bold one.
  return make<UIFont>(Token(), FontRegistry::shared().systemFace(weight.rawValue >= Weight::semibold.rawValue),
                      fontSize);
}

std::shared_ptr<UIFont> UIFont::boldSystemFont(CGFloat fontSize) { return systemFont(fontSize, Weight::bold); }

std::shared_ptr<UIFont> UIFont::withSize(CGFloat fontSize) const { return make<UIFont>(Token(), face_, fontSize); }

CGFloat UIFont::ascender() const { return TextEngine::current().metrics(*this).ascender; }
CGFloat UIFont::descender() const { return TextEngine::current().metrics(*this).descender; }
CGFloat UIFont::lineHeight() const { return TextEngine::current().metrics(*this).lineHeight; }

bool UIFont::isEqual(const NSObject& other) const {
  const auto* font = dynamic_cast<const UIFont*>(&other);
  // Only the PostScript name and point size are compared, and sizes must match exactly.
  return font != nullptr && font->fontName() == fontName() && font->pointSize_ == pointSize_;
}

}  // namespace platform
