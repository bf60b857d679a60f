#pragma once

#include <string>
#include <vector>

#include "platform/foundation/url/URL.h"

namespace platform {

// Where a registration is seen. Fonts here are only ever registered for the
// running process: nothing is installed for the user or a login session.
enum class CTFontManagerScope { process = 1 };

// One registered face, by the attributes a font descriptor carries: its
// PostScript name, its family and the file it comes from.
struct CTFontDescriptor {
  std::string postScriptName;
  std::string familyName;
  URL url;
};

// Registers every face of a font file (a file URL) so that fonts can be
// made by name. Reads the names with FreeType. Fails and registers nothing
// when the URL is no file URL, the file cannot be read as a font, a face has
// no PostScript name, or a face of that name is registered already.
// The registry lives as long as the process. Thread-safe.
bool CTFontManagerRegisterFontsForURL(const URL& fontURL, CTFontManagerScope scope);

// The faces registered for the scope, in the order they were registered.
std::vector<CTFontDescriptor> CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope scope);

// For tests that run many cases in one process: forgets every registered
// face, as a fresh process starts (a test's fonts live in its own folder).
void CTFontManagerResetForTesting();

}  // namespace platform
