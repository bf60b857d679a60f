/*
 * Opens a font file with a private FreeType library and turns each face into a descriptor. The
 * loop opens face 0 first, takes the face count from it, then opens the rest. Owning holders close
 * every face and the library on every exit path. Weight and width come from the OS/2 table when
 * its values are in range, otherwise from the style flags or defaults.
 */
#include "platform/coretext/FontFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <memory>
#include <string>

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

const TT_OS2* os2Table(FT_Face face) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // A table reported with version 0xFFFF is treated like a missing one.
  return os2 != nullptr && os2->version != 0xFFFF ? os2 : nullptr;
}

// The OS/2 weight class; without the table, bold or regular by the style flags.
int weightClass(FT_Face face) {
  const TT_OS2* os2 = os2Table(face);
  // Out-of-range weights, such as 0, fall back to the bold flag: 700 or 400.
  if (os2 != nullptr && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000) {
    return os2->usWeightClass;
  }
  return (face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400;
}

// The OS/2 width class; normal without the table.
int widthClass(FT_Face face) {
  const TT_OS2* os2 = os2Table(face);
  return os2 != nullptr && os2->usWidthClass >= 1 && os2->usWidthClass <= 9 ? os2->usWidthClass : 5;
}

}  // namespace

std::optional<std::vector<CTFontDescriptor>> readFontFaces(const URL& url) {
  const std::string path = url.path();
  FT_Library rawLibrary = nullptr;
  // A fresh library per call means no FreeType state is shared between concurrent calls.
  if (FT_Init_FreeType(&rawLibrary) != 0) {
    return std::nullopt;
  }
  const FreeTypeLibrary library(rawLibrary);
  std::vector<CTFontDescriptor> faces;
  FT_Long faceCount = 1;
  // faceCount starts at 1 so that face 0 can be opened; num_faces then sets the real bound, for
  // example 3 for a three-face collection.
  for (FT_Long index = 0; index < faceCount; ++index) {
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), index, &rawFace) != 0) {
      // One unreadable face fails the whole file, so a partial list is never returned.
      return std::nullopt;
    }
    const FreeTypeFace face(rawFace);
    faceCount = face->num_faces;
    const char* postScriptName = FT_Get_Postscript_Name(face.get());
    // Zero units per em is rejected along with missing names, so unitsPerEm is non-zero in every
    // returned descriptor.
    if (postScriptName == nullptr || face->family_name == nullptr || face->units_per_EM == 0) {
      return std::nullopt;
    }
    faces.push_back({postScriptName,
                     face->family_name,
                     url,
                     weightClass(face.get()),
                     widthClass(face.get()),
                     (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0,
                     {face->units_per_EM, face->ascender, face->descender, face->height}});
  }
  return faces;
}

}  // namespace platform
