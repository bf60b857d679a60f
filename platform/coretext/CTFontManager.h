#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/NSError.h"
#include "platform/foundation/url/URL.h"

namespace platform {

// Where a registration is seen. Fonts here are only ever registered for the
// running process: nothing is installed for the user or a login session.
enum class CTFontManagerScope { process = 1 };

MORVIK_PLATFORM_EXPORT inline constexpr const char* kCTFontManagerErrorDomain = "CTFontManagerErrorDomain";
enum class CTFontManagerError : long {
  fileNotFound = 101,
  unrecognizedFormat = 103,
  alreadyRegistered = 105,
};

// A face's vertical metrics in font units, as its tables give them: the
// FreeType values, where `height` is ascender − descender + line gap.
struct MORVIK_PLATFORM_EXPORT CTFontFaceMetrics {
  int unitsPerEm = 1000;
  int ascender = 0;
  int descender = 0;
  int height = 0;
};

// One face, by the attributes a font descriptor carries: its PostScript
// name, its family, the file it comes from, its weight class (100…900) and
// width class (1…9, 5 normal) as the face gives them, its slant and its
// metrics. Faces of one family differ in weight, width or slant.
struct MORVIK_PLATFORM_EXPORT CTFontDescriptor {
  std::string postScriptName;
  std::string familyName;
  URL url;
  int weight = 400;
  int widthClass = 5;
  bool italic = false;
  CTFontFaceMetrics metrics;
};

// Registers every face of a font file (a file URL) so that fonts can be
// made by name and text drawn with them. Fails, registers nothing and sets
// `error` (when given) when the URL is no file URL or names no file
// (fileNotFound), the file cannot be read as a font or a face has no
// PostScript name (unrecognizedFormat), or a face of that name is known
// already, the system's included (alreadyRegistered). The registry lives as
// long as the process. Thread-safe.
MORVIK_PLATFORM_EXPORT bool CTFontManagerRegisterFontsForURL(const URL& fontURL, CTFontManagerScope scope,
                                                             std::optional<NSError>* error = nullptr);

// The faces registered for the scope, in the order they were registered
// (the system's faces are not among them).
MORVIK_PLATFORM_EXPORT std::vector<CTFontDescriptor> CTFontManagerCopyRegisteredFontDescriptors(
    CTFontManagerScope scope);

// For tests that run many cases in one process: forgets every registered
// face, as a fresh process starts (a test's fonts live in its own folder).
MORVIK_PLATFORM_EXPORT void CTFontManagerResetForTesting();

}  // namespace platform
