/*
 * Lays out a host's main bundle. It copies the built resource bundle, then rewrites its
 * Localizable.strings from the overrides alone, copies in the extra files, writes Info.json from
 * the main-bundle info, and registers the folder as the main bundle.
 */
#include "tests/support/TestResourceBundle.h"

#include <fstream>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/bundle/StringsFile.h"
#include "platform/foundation/json/Json.h"
#include "tests/support/TestPaths.h"

namespace morvik::testing {

void installTestResourceBundle(const std::filesystem::path& folder, const TestResourceBundleOptions& options) {
  namespace fs = std::filesystem;
  const fs::path resources = folder / "MorvikIdSDKResourcesBundle.bundle";
  fs::create_directories(resources);
  fs::copy(resourceBundleDirectory(), resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  const platform::StringsFile::Table overrides(options.localizableOverrides.begin(),
                                               options.localizableOverrides.end());
  // The default ofstream mode truncates, so the copied strings file is replaced outright and keeps
  // only the override texts.
  std::ofstream(resources / "Localizable.strings") << platform::StringsFile::serialize(overrides);
  for (const fs::path& file : options.extraFiles) {
    // Extra files keep their own file names; an extra file named like a copied resource overwrites
    // it.
    fs::copy_file(file, resources / file.filename(), fs::copy_options::overwrite_existing);
  }
  platform::Json info = platform::Json::object();
  for (const auto& [key, value] : options.mainBundleInfo) {
    info[key] = value;
  }
  std::ofstream(folder / "Info.json") << info.dump();
  platform::Bundle::setMainBundlePath(folder);
}

}  // namespace morvik::testing
