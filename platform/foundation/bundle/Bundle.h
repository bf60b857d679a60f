#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/bundle/StringsFile.h"
#include "platform/foundation/url/URL.h"

namespace platform {

// A folder of resources with an info dictionary, as the platform's Bundle:
// the host application's main bundle, and bundles inside it such as the
// SDK's resource bundle. On disk a bundle is a folder holding an optional
// "Info.json" (a JSON object; the keys are the platform's, "CFBundleIdentifier",
// "CFBundleShortVersionString", ...), resources at the top level or in
// sub-folders, and localized tables ("Localizable.strings") at the top level
// or in "<language>.lproj" folders.
//
// `main()` is the folder of the running executable unless the process sets
// another; `withIdentifier` finds the main bundle and bundles that were
// loaded; `withPath` gives one shared object per folder. Bundles are created
// and kept by these process-wide registries; they read their localizations
// and tables once, on first use, so the folder must not change meanwhile.
// Thread-safe.
class MORVIK_PLATFORM_EXPORT Bundle {
public:
  // Bundle.main; Bundle(identifier:); Bundle(path:), nullptr unless a folder.
  static std::shared_ptr<Bundle> main();
  static std::shared_ptr<Bundle> withIdentifier(std::string_view identifier);
  static std::shared_ptr<Bundle> withPath(const std::filesystem::path& folder);

  // Makes the bundle known to `withIdentifier`, as loading a framework does.
  void load();

  // Process configuration: the folder `main()` stands for.
  static void setMainBundlePath(std::filesystem::path folder);
  // Forgets the main bundle's folder, loaded bundles and every cached bundle.
  static void resetForTesting();

  const std::optional<std::string>& bundleIdentifier() const { return bundleIdentifier_; }
  const std::filesystem::path& bundlePath() const { return bundlePath_; }

  // The string entries of Info.json; any other value reads as absent.
  const std::map<std::string, std::string, std::less<>>& infoDictionary() const { return infoDictionary_; }
  std::optional<std::string> objectForInfoDictionaryKey(std::string_view key) const;

  // The file or folder `name.type` ("name" alone when the type is empty),
  // looked up in `subdirectory` or the top level, with case-sensitive names.
  // Names holding a "/" and sub-folders that climb out with ".." find nothing.
  std::optional<std::filesystem::path> pathForResource(std::string_view name, std::string_view type,
                                                       std::string_view subdirectory = {}) const;
  // The same resource as a file URL.
  std::optional<URL> urlForResource(std::string_view name, std::string_view extension,
                                    std::string_view subdirectory = {}) const;
  // Every resource of the type in one folder (no deeper), sorted by name.
  std::vector<std::filesystem::path> pathsForResourcesOfType(std::string_view type,
                                                             std::string_view subdirectory = {}) const;

  // An image by name at a screen scale: "name.png", "name@2x.png" or
  // "name@3x.png"; the wanted scale, else the nearest higher, else the nearest lower.
  struct ImageResource {
    std::filesystem::path path;
    int scale = 1;
  };
  std::optional<ImageResource> pathForImageResource(std::string_view name, int scale) const;

  // The languages of the "<language>.lproj" folders, sorted.
  std::vector<std::string> localizations() const;

  // The text for `key` in `table` ("Localizable" when empty), or `value`
  // when the table or the key is missing. The table comes from the first of
  // these folders that has one: the localizations the user prefers, the
  // development region's, "Base.lproj", the top level. A malformed table
  // counts as empty and is logged once.
  std::string localizedStringForKey(std::string_view key, std::string_view value, std::string_view table = {}) const;

  // Made only by the registries above.
  struct Token {
    explicit Token() = default;
  };
  Bundle(Token, std::filesystem::path folder);

private:
  std::optional<std::filesystem::path> folderInside(std::string_view subdirectory) const;
  std::vector<std::filesystem::path> localizedFolderSearchOrder() const;
  std::shared_ptr<const StringsFile::Table> stringsTable(std::string_view name) const;

  std::filesystem::path bundlePath_;
  std::map<std::string, std::string, std::less<>> infoDictionary_;
  std::optional<std::string> bundleIdentifier_;

  // Read on first use: a bundle does not change while the process runs.
  mutable std::mutex cacheMutex_;
  mutable std::optional<std::vector<std::string>> localizations_;
  mutable std::map<std::string, std::shared_ptr<const StringsFile::Table>, std::less<>> tables_;
};

}  // namespace platform
