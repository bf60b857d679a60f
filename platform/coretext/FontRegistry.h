#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/coretext/CTFontManager.h"

typedef struct _FcConfig FcConfig;

namespace platform {

// The fonts of the process: a private fontconfig configuration holding only
// the faces that stand in for the system font (DejaVu Sans and its bold, from
// Debian's fonts-dejavu-core) and the files registered since, never the
// machine's installed fonts, so that text measures the same everywhere.
//
// One lock guards the faces and the configuration; text engines use the
// configuration only inside `withConfiguration`. The generation moves with
// every registration so that an engine knows to drop what it cached.
// Leaked on purpose (no FcFini while caches may live). Thread-safe.
class FontRegistry {
public:
  static FontRegistry& shared();

  // Adds the file's faces to the configuration; the reasons it refuses are
  // those of CTFontManagerRegisterFontsForURL.
  std::optional<CTFontManagerError> registerFile(const URL& url);

  // The face of that exact PostScript name, system faces included.
  std::optional<CTFontDescriptor> face(std::string_view postScriptName) const;
  // The PostScript names of a family's faces: the system's first, then the
  // registered ones in the order of registration.
  std::vector<std::string> postScriptNames(std::string_view familyName) const;
  std::vector<CTFontDescriptor> registeredFaces() const;
  // The system stand-in's regular and bold faces.
  const CTFontDescriptor& systemFace(bool bold) const;

  // The configuration and its generation; a new generation may come with a new configuration.
  void withConfiguration(const std::function<void(FcConfig* config, std::uint64_t generation)>& body) const;

  // Forgets every registered face: a new configuration holds the system
  // faces alone, as in a fresh process.
  void resetForTesting();

private:
  FontRegistry();
  // A configuration of the system faces alone.
  FcConfig* makeConfiguration();

  mutable std::mutex mutex_;
  FcConfig* config_ = nullptr;
  std::vector<CTFontDescriptor> systemFaces_;
  std::vector<CTFontDescriptor> registeredFaces_;
  std::uint64_t generation_ = 0;
};

}  // namespace platform
