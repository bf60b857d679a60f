/*
 * Keeps process-wide bundle registries and answers resource lookups for each bundle. One mutex
 * guards the configured main folder, the main bundle, the loaded list, and a map from canonical
 * folder to its single Bundle, which bundleAtLocked fills on first request. Each Bundle reads
 * Info.json when built, and joins resource names onto its folder after refusing paths that would
 * leave it. Localized strings follow a search order of ".lproj" folders, with the folder list and
 * parsed tables cached under the bundle's own mutex.
 */
#include "platform/foundation/bundle/Bundle.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/StorageLog.h"
#include "platform/foundation/url/PercentEncoding.h"

namespace platform {
namespace {

constexpr std::string_view infoFileName = "Info.json";
constexpr std::string_view localizedFolderExtension = ".lproj";
constexpr std::string_view defaultTable = "Localizable";

// The Linux link /proc/self/exe names the running program; when it cannot be read the working
// directory stands in, or an empty path if that fails too.
std::filesystem::path executableFolder() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path(error) : executable.parent_path();
}

// The registries behind main(), withIdentifier() and withPath().
struct Registry {
  std::mutex mutex;
  std::optional<std::filesystem::path> mainBundlePath;
  std::shared_ptr<Bundle> mainBundle;
  std::vector<std::shared_ptr<Bundle>> loadedBundles;
  std::map<std::filesystem::path, std::shared_ptr<Bundle>> bundlesByPath;
};

Registry& registry() {
  static auto* instance = new Registry;  // left alive for threads still running at exit
  return *instance;
}

// The caller must hold state.mutex. A non-directory gets nullptr and no map entry, even if it was
// cached before. weakly_canonical lets "a/../b" and "b" share one object; if canonicalizing fails,
// the path as given is the key.
std::shared_ptr<Bundle> bundleAtLocked(Registry& state, const std::filesystem::path& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    return nullptr;
  }
  const auto canonical = std::filesystem::weakly_canonical(folder, error);
  const auto& key = error ? folder : canonical;
  auto& bundle = state.bundlesByPath[key];
  if (!bundle) {
    bundle = std::make_shared<Bundle>(Bundle::Token{}, key);
  }
  return bundle;
}

std::map<std::string, std::string, std::less<>> readInfoDictionary(const std::filesystem::path& folder) {
  std::map<std::string, std::string, std::less<>> strings;
  const auto contents = AtomicFile::read(folder / infoFileName);
  if (!contents) {
    return strings;
  }
  // With exceptions off, a parse error yields a discarded value, which is not an object and so is
  // logged; a missing file returns empty without a log.
  const auto info = nlohmann::json::parse(contents.value(), nullptr, false);
  if (!info.is_object()) {
    logStorageFault("bundle", "Info.json of " + folder.string() + " is not a JSON object");
    return strings;
  }
  for (const auto& [key, value] : info.items()) {
    if (value.is_string()) {
      strings.emplace(key, value.get<std::string>());
    }
  }
  return strings;
}

bool climbsOut(std::string_view subdirectory) {
  const std::filesystem::path path(subdirectory);
  // Parts are checked, not resolved, so "a/../b" is refused even though it stays inside; an empty
  // name has no parts and passes.
  return path.is_absolute() || std::any_of(path.begin(), path.end(), [](const auto& part) { return part == ".."; });
}

// "pt_BR" and "pt-br" name one language.
std::string normalizedLanguage(std::string_view language) {
  // Example: "pt_BR" becomes "pt-br".
  std::string normalized(language);
  for (auto& character : normalized) {
    character = character == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  }
  return normalized;
}

// The bundle's localization for one preferred language: the same tag, else
// the same language without its region.
std::optional<std::string> matchingLocalization(const std::vector<std::string>& localizations,
                                                std::string_view preferred) {
  const auto wanted = normalizedLanguage(preferred);
  // With no '-', find gives npos and language equals wanted, so the second pass just repeats the
  // first.
  const auto language = wanted.substr(0, wanted.find('-'));
  // Exact tags are tried against every localization before any region-less match: "pt_BR" with
  // {"pt", "pt-BR"} picks "pt-BR", while with {"pt"} it picks "pt".
  for (const auto& candidate : {wanted, language}) {
    for (const auto& localization : localizations) {
      if (normalizedLanguage(localization) == candidate) {
        return localization;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// infoDictionary_ is built from bundlePath_, which works only because bundlePath_ is declared
// first; bundleIdentifier_ is set once the dictionary exists.
Bundle::Bundle(Token, std::filesystem::path folder)
    : bundlePath_(std::move(folder)), infoDictionary_(readInfoDictionary(bundlePath_)) {
  bundleIdentifier_ = objectForInfoDictionaryKey("CFBundleIdentifier");
}

std::shared_ptr<Bundle> Bundle::main() {
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  if (!state.mainBundle) {
    const auto folder = state.mainBundlePath.value_or(executableFolder());
    state.mainBundle = bundleAtLocked(state, folder);
    // This fallback object is not put in bundlesByPath, so withPath on the same folder never
    // returns it.
    if (!state.mainBundle) {
      // A main bundle always exists; a configured folder that is missing has no resources.
      state.mainBundle = std::make_shared<Bundle>(Token{}, folder);
    }
  }
  return state.mainBundle;
}

std::shared_ptr<Bundle> Bundle::withIdentifier(std::string_view identifier) {
  // main() takes the registry mutex itself and std::mutex is not recursive, so it must run before
  // the lock below.
  const auto mainBundle = main();
  if (mainBundle->bundleIdentifier() == identifier) {
    return mainBundle;
  }
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  for (const auto& bundle : state.loadedBundles) {
    if (bundle->bundleIdentifier() == identifier) {
      return bundle;
    }
  }
  return nullptr;
}

std::shared_ptr<Bundle> Bundle::withPath(const std::filesystem::path& folder) {
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  return bundleAtLocked(state, folder);
}

void Bundle::load() {
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  // The registered object for this folder is what gets listed; it is nullptr when the folder is no
  // longer a directory, and then nothing is added.
  auto self = bundleAtLocked(state, bundlePath_);
  const bool known =
      std::find(state.loadedBundles.begin(), state.loadedBundles.end(), self) != state.loadedBundles.end();
  if (self && !known) {
    state.loadedBundles.push_back(std::move(self));
  }
}

void Bundle::setMainBundlePath(std::filesystem::path folder) {
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  state.mainBundlePath = std::move(folder);
  // The next main() builds from the new folder; callers holding the old pointer keep it, and
  // bundlesByPath keeps its entry.
  state.mainBundle.reset();
}

void Bundle::resetForTesting() {
  auto& state = registry();
  std::lock_guard lock(state.mutex);
  state.mainBundlePath.reset();
  state.mainBundle.reset();
  state.loadedBundles.clear();
  // Bundle objects already handed out stay usable with their own caches; only the registries
  // forget them.
  state.bundlesByPath.clear();
}

std::optional<std::string> Bundle::objectForInfoDictionaryKey(std::string_view key) const {
  const auto found = infoDictionary_.find(key);
  if (found == infoDictionary_.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<std::filesystem::path> Bundle::folderInside(std::string_view subdirectory) const {
  if (climbsOut(subdirectory)) {
    return std::nullopt;
  }
  return subdirectory.empty() ? bundlePath_ : bundlePath_ / subdirectory;
}

std::optional<std::filesystem::path> Bundle::pathForResource(std::string_view name, std::string_view type,
                                                             std::string_view subdirectory) const {
  const auto folder = folderInside(subdirectory);
  if (!folder || name.empty() || name == ".." || name.find('/') != std::string_view::npos ||
      type.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string fileName(name);
  if (!type.empty()) {
    fileName += '.';
    fileName += type;
  }
  const auto path = *folder / fileName;
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    return std::nullopt;
  }
  return path;
}

std::optional<URL> Bundle::urlForResource(std::string_view name, std::string_view extension,
                                          std::string_view subdirectory) const {
  const auto path = pathForResource(name, extension, subdirectory);
  if (!path) {
    return std::nullopt;
  }
  return URL::fromString("file://" + addingPercentEncoding(path->string(), URLAllowedCharacters::urlPathAllowed()));
}

std::vector<std::filesystem::path> Bundle::pathsForResourcesOfType(std::string_view type,
                                                                   std::string_view subdirectory) const {
  std::vector<std::filesystem::path> paths;
  const auto folder = folderInside(subdirectory);
  if (!folder) {
    return paths;
  }
  const std::string suffix = type.empty() ? std::string() : "." + std::string(type);
  std::error_code error;
  // With an error code, a folder that cannot be opened yields no entries instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(*folder, error)) {
    const auto fileName = entry.path().filename().string();
    // The length test skips a file named just the suffix, such as ".png"; with an empty type every
    // entry matches, folders included.
    if (fileName.size() > suffix.size() && fileName.ends_with(suffix)) {
      paths.push_back(entry.path());
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::optional<Bundle::ImageResource> Bundle::pathForImageResource(std::string_view name, int scale) const {
  // The wanted scale, else the nearest higher one, else the nearest lower one.
  std::vector<int> scales{scale};
  for (int higher = scale + 1; higher <= 3; ++higher) {
    scales.push_back(higher);
  }
  for (int lower = scale - 1; lower >= 1; --lower) {
    scales.push_back(lower);
  }
  // Example: scale 2 tries 2, 3, 1; scale 5 skips 5 and 4, then tries 3, 2, 1; scale 0 tries 1, 2,
  // 3. Only the top level is searched.
  for (const int candidate : scales) {
    if (candidate < 1 || candidate > 3) {
      continue;
    }
    std::string fileName(name);
    if (candidate > 1) {
      fileName += "@" + std::to_string(candidate) + "x";
    }
    if (auto path = pathForResource(fileName, "png")) {
      return ImageResource{std::move(*path), candidate};
    }
  }
  return std::nullopt;
}

std::vector<std::string> Bundle::localizations() const {
  std::lock_guard lock(cacheMutex_);
  // The list is read once, so folders added later are not seen.
  if (localizations_) {
    return *localizations_;
  }
  std::vector<std::string> languages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(bundlePath_, error)) {
    const auto fileName = entry.path().filename().string();
    if (entry.is_directory(error) && fileName.size() > localizedFolderExtension.size() &&
        fileName.ends_with(localizedFolderExtension)) {
      // Example: "en.lproj" gives "en"; a folder named just ".lproj" fails the length test.
      languages.push_back(fileName.substr(0, fileName.size() - localizedFolderExtension.size()));
    }
  }
  std::sort(languages.begin(), languages.end());
  localizations_ = languages;
  return languages;
}

std::vector<std::filesystem::path> Bundle::localizedFolderSearchOrder() const {
  // This call comes before any lock because localizations() locks cacheMutex_ itself.
  const auto available = localizations();
  std::vector<std::string> chosen;
  const auto choose = [&chosen](const std::optional<std::string>& localization) {
    // A localization matched twice, by two preferences or by the development region, is listed
    // once, in its first place.
    if (localization && std::find(chosen.begin(), chosen.end(), *localization) == chosen.end()) {
      chosen.push_back(*localization);
    }
  };
  for (const auto& language : Locale::preferredLanguages()) {
    choose(matchingLocalization(available, language));
  }
  if (const auto region = objectForInfoDictionaryKey("CFBundleDevelopmentRegion")) {
    choose(matchingLocalization(available, *region));
  }
  choose(matchingLocalization(available, "Base"));

  std::vector<std::filesystem::path> folders;
  for (const auto& localization : chosen) {
    folders.push_back(bundlePath_ / (localization + std::string(localizedFolderExtension)));
  }
  folders.push_back(bundlePath_);
  return folders;
}

std::shared_ptr<const StringsFile::Table> Bundle::stringsTable(std::string_view name) const {
  const std::string fileName = std::string(name.empty() ? defaultTable : name) + ".strings";
  // The search order is computed once, before the loop and outside cacheMutex_, which
  // localizations() also locks.
  for (const auto& folder : localizedFolderSearchOrder()) {
    const auto path = folder / fileName;
    std::lock_guard lock(cacheMutex_);
    // Only files that exist are cached, so a missing table is looked for on disk again at every
    // call.
    if (const auto cached = tables_.find(path.string()); cached != tables_.end()) {
      return cached->second;
    }
    const auto contents = AtomicFile::read(path);
    if (!contents) {
      continue;
    }
    auto parsed = StringsFile::parse(contents.value());
    if (!parsed) {
      logStorageFault("bundle", path.string() + " is not a strings table, " + parsed.error());
    }
    // A malformed file is stored as an empty table, so it is logged only once; the first folder
    // holding the file ends the search even when its table is empty.
    auto table = std::make_shared<const StringsFile::Table>(parsed ? std::move(parsed).value() : StringsFile::Table());
    tables_.emplace(path.string(), table);
    return table;
  }
  return nullptr;
}

std::string Bundle::localizedStringForKey(std::string_view key, std::string_view value, std::string_view table) const {
  const auto strings = stringsTable(table);
  if (strings) {
    // A key missing from the chosen table falls back to value; later folders in the search order
    // are not consulted.
    if (const auto found = strings->find(key); found != strings->end()) {
      return found->second;
    }
  }
  return std::string(value);
}

}  // namespace platform
