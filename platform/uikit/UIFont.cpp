#include "platform/uikit/UIFont.h"

#include "platform/coretext/CTFontManager.h"

namespace platform {

std::shared_ptr<UIFont> UIFont::withName(std::string_view fontName, CGFloat fontSize) {
  for (const auto& face : CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process)) {
    if (face.postScriptName == fontName) {
      return make<UIFont>(Token(), face.postScriptName, face.familyName, fontSize);
    }
  }
  return nullptr;
}

std::vector<std::string> UIFont::fontNamesForFamilyName(std::string_view familyName) {
  std::vector<std::string> names;
  for (const auto& face : CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope::process)) {
    if (face.familyName == familyName) {
      names.push_back(face.postScriptName);
    }
  }
  return names;
}

std::shared_ptr<UIFont> UIFont::withSize(CGFloat fontSize) const {
  return make<UIFont>(Token(), fontName_, familyName_, fontSize);
}

bool UIFont::isEqual(const NSObject& other) const {
  const auto* font = dynamic_cast<const UIFont*>(&other);
  return font != nullptr && font->fontName_ == fontName_ && font->pointSize_ == pointSize_;
}

}  // namespace platform
