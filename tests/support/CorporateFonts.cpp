/*
 * Registers three bundled font files with the process and looks up a face by PostScript name after
 * registering them.
 */
#include "tests/support/CorporateFonts.h"

#include "platform/coretext/CTFontManager.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {

void registerCorporateFonts() {
  for (const char* file : {"QVSansText-Bold.otf", "QVSansText-Medium.otf", "QVSansText-SemiBold.otf"}) {
    platform::CTFontManagerRegisterFontsForURL(
        *platform::URL::fromString("file://" + (resourceBundleDirectory() / file).string()),
        platform::CTFontManagerScope::process);
  }
}

std::shared_ptr<platform::UIFont> corporateFont(const std::string& postScriptName, platform::CGFloat size) {
  // Registration runs on every call before the lookup, so the face resolves even when no earlier
  // test registered the fonts.
  registerCorporateFonts();
  return platform::UIFont::withName(postScriptName, size);
}

}  // namespace morvik::testing
