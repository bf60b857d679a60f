/*
 * Exposes the font registry through the platform's font-manager calls, turning registry failures
 * into NSError values that carry a readable description. The scope argument is ignored, since
 * every registration is process-wide.
 */
#include "platform/coretext/CTFontManager.h"

#include "platform/coretext/FontRegistry.h"

namespace platform {
namespace {

std::string describe(CTFontManagerError code) {
  switch (code) {
    case CTFontManagerError::fileNotFound:
      return "The file does not exist.";
    case CTFontManagerError::unrecognizedFormat:
      return "The file is not a recognized or supported font file.";
    case CTFontManagerError::alreadyRegistered:
      return "The file has already been registered in the specified scope.";
  }
  // Reached only for a value outside the enum; the description is then empty.
  return {};
}

}  // namespace

bool CTFontManagerRegisterFontsForURL(const URL& fontURL, CTFontManagerScope, std::optional<NSError>* error) {
  const auto failure = FontRegistry::shared().registerFile(fontURL);
  // The error is written only on failure, so on success a caller's earlier value stays as it was.
  if (failure && error != nullptr) {
    // The code is the enum's numeric value, for example 105 for alreadyRegistered.
    error->emplace(kCTFontManagerErrorDomain, static_cast<long>(*failure),
                   std::map<std::string, std::string>{{NSLocalizedDescriptionKey, describe(*failure)}});
  }
  return !failure;
}

std::vector<CTFontDescriptor> CTFontManagerCopyRegisteredFontDescriptors(CTFontManagerScope) {
  return FontRegistry::shared().registeredFaces();
}

void CTFontManagerResetForTesting() { FontRegistry::shared().resetForTesting(); }

}  // namespace platform
