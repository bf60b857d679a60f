#include "platform/coretext/CTFontManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {
namespace {

struct FreeTypeLibraryRelease {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceRelease {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryRelease>;
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceRelease>;

// The names of every face of the file (a collection has several); nothing
// when it is no font or a face lacks a name.
std::optional<std::vector<CTFontDescriptor>> readFaces(const URL& url, const std::string& path) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    return std::nullopt;
  }
  const FreeTypeLibrary library(rawLibrary);
  std::vector<CTFontDescriptor> faces;
  FT_Long faceCount = 1;
  for (FT_Long index = 0; index < faceCount; ++index) {
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), index, &rawFace) != 0) {
      return std::nullopt;
    }
    const FreeTypeFace face(rawFace);
    faceCount = face->num_faces;
    const char* postScriptName = FT_Get_Postscript_Name(face.get());
    if (postScriptName == nullptr || face->family_name == nullptr) {
      return std::nullopt;
    }
    faces.push_back({postScriptName, face->family_name, url});
  }
  return faces;
}

struct Registry {
  std::mutex mutex;
  std::vector<CTFontDescriptor> fonts;
};

// Leaked on purpose: fonts stay registered until the process ends.
Registry& registry() {
  static auto* value = new Registry();
  return *value;
}

}  // namespace

bool CTFontManagerRegisterFontsForURL(const URL& fontURL, CTFontManagerScope) {
  const std::string path = fontURL.path();
  if (fontURL.scheme() != "file" || path.empty()) {
    return false;
  }
  const auto faces = readFaces(fontURL, path);
  if (!faces) {
    return false;
  }
  Registry& fonts = registry();
  std::lock_guard lock(fonts.mutex);
  const bool alreadyRegistered = std::ranges::any_of(*faces, [&](const CTFontDescriptor& face) {
    return std::ranges::any_of(fonts.fonts, [&](const CTFontDescriptor& registered) {
      return registered.postScriptName == face.postScriptName;
    });
  });
  if (alreadyRegistered) {
    return false;
  }
  fonts.fonts.insert(fonts.fonts.end(), faces->begin(), faces->end());
  return true;
}

std::vector<CTFontDescriptor> CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope) {
  Registry& fonts = registry();
  std::lock_guard lock(fonts.mutex);
  return fonts.fonts;
}

void CTFontManagerResetForTesting() {
  Registry& fonts = registry();
  std::lock_guard lock(fonts.mutex);
  fonts.fonts.clear();
}

}  // namespace platform
