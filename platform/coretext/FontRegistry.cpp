/*
 * Holds the process-wide font registry: the built-in system faces, the faces registered at run
 * time, and a fontconfig configuration holding every registered file. A mutex guards the
 * registered list, the configuration and a generation counter. The counter rises on each change,
 * so withConfiguration users can tell when to rebuild anything derived from it. Registration reads
 * and validates a file before locking, then checks names and adds the file under the lock. System
 * faces are loaded once and kept across resets.
 */
#include "platform/coretext/FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/coretext/FontFile.h"

namespace platform {
namespace {

// The system font's stand-in: a declared dependency (fonts-dejavu-core), read
// where Debian puts it.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
// systemFace indexes this order: regular at 0, bold at 1.
constexpr const char* kSystemFontFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

bool addToConfiguration(FcConfig* config, const std::string& path) {
  return FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue;
}

}  // namespace

FontRegistry& FontRegistry::shared() {
  // The registry is allocated once and never deleted, so it stays usable while the process exits.
  static auto* registry = new FontRegistry();
  return *registry;
}

FontRegistry::FontRegistry() { config_ = makeConfiguration(); }

FcConfig* FontRegistry::makeConfiguration() {
  FcConfig* config = FcConfigCreate();
  // systemFaces_ is filled only on the first call, from the constructor. A reset rebuilds the
  // configuration but keeps the list, so regular and bold stay at indexes 0 and 1.
  const bool known = !systemFaces_.empty();
  for (const char* file : kSystemFontFiles) {
    const std::string path = std::string(kSystemFontFolder) + "/" + file;
    const auto url = URL::fromString("file://" + path);
    const auto faces = url ? readFontFaces(*url) : std::nullopt;
    // Each system file must hold exactly one face, so the list gets one entry per file.
    if (!faces || faces->size() != 1 || !addToConfiguration(config, path)) {
      // Without its system font the process would measure every text as empty.
      std::abort();
    }
    if (!known) {
      systemFaces_.push_back(faces->front());
    }
  }
  return config;
}

void FontRegistry::resetForTesting() {
  std::lock_guard lock(mutex_);
  // Engines hold their own reference to the old configuration until they take the new one.
  FcConfigDestroy(config_);
  config_ = makeConfiguration();
  registeredFaces_.clear();
  // The new generation tells configuration users that registered fonts were dropped.
  ++generation_;
}

std::optional<CTFontManagerError> FontRegistry::registerFile(const URL& url) {
  const std::string path = url.path();
  std::error_code error;
  // Anything other than a file URL to an existing regular file counts as not found; the error_code
  // overload keeps filesystem errors from throwing.
  if (url.scheme() != "file" || path.empty() || !std::filesystem::is_regular_file(path, error)) {
    return CTFontManagerError::fileNotFound;
  }
  // Parsing happens before locking, so a slow file read does not block other registry calls.
  const auto faces = readFontFaces(url);
  if (!faces) {
    return CTFontManagerError::unrecognizedFormat;
  }
  std::lock_guard lock(mutex_);
  // If any face name is already known, system or registered, the whole file is rejected;
  // registering the same file twice ends here.
  const bool known = std::ranges::any_of(*faces, [&](const CTFontDescriptor& candidate) {
    const auto sameName = [&](const CTFontDescriptor& face) { return face.postScriptName == candidate.postScriptName; };
    return std::ranges::any_of(systemFaces_, sameName) || std::ranges::any_of(registeredFaces_, sameName);
  });
  if (known) {
    return CTFontManagerError::alreadyRegistered;
  }
  if (!addToConfiguration(config_, path)) {
    return CTFontManagerError::unrecognizedFormat;
  }
  registeredFaces_.insert(registeredFaces_.end(), faces->begin(), faces->end());
  // The generation advances only on a successful registration.
  ++generation_;
  return std::nullopt;
}

std::optional<CTFontDescriptor> FontRegistry::face(std::string_view postScriptName) const {
  std::lock_guard lock(mutex_);
  // System faces are searched first, so for a given name they come before registered ones.
  for (const auto* faces : {&systemFaces_, &registeredFaces_}) {
    const auto found = std::ranges::find(*faces, postScriptName, &CTFontDescriptor::postScriptName);
    if (found != faces->end()) {
      return *found;
    }
  }
  return std::nullopt;
}

// Names come system first, then in registration order; an unknown family gives an empty list.
std::vector<std::string> FontRegistry::postScriptNames(std::string_view familyName) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto* faces : {&systemFaces_, &registeredFaces_}) {
    for (const auto& face : *faces) {
      if (face.familyName == familyName) {
        names.push_back(face.postScriptName);
      }
    }
  }
  return names;
}

std::vector<CTFontDescriptor> FontRegistry::registeredFaces() const {
  std::lock_guard lock(mutex_);
  return registeredFaces_;
}

// No lock is taken here, because systemFaces_ is only written during construction.
const CTFontDescriptor& FontRegistry::systemFace(bool bold) const { return systemFaces_[bold ? 1 : 0]; }

void FontRegistry::withConfiguration(
    const std::function<void(FcConfig* config, std::uint64_t generation)>& body) const {
  std::lock_guard lock(mutex_);
  // The body runs while the lock is held, so the configuration and generation it sees cannot
  // change during it.
  body(config_, generation_);
}

}  // namespace platform
