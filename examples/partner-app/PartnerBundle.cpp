/*
 * Lays out the partner's main bundle on disk, then points the process at it. install creates the
 * SDK resource bundle folder inside `folder`, copies the SDK's resources and the certificate into
 * it, writes Localizable.strings there and Info.json beside it. Only after every file is written
 * does it switch the main bundle path, the keychain entitlements and the queried schemes, so a
 * filesystem or write failure returns before any process-wide state changes.
 */
#include "examples/partner-app/PartnerBundle.h"

#include <fstream>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/bundle/StringsFile.h"
#include "platform/foundation/json/Json.h"
#include "platform/security/keychain/Keychain.h"
#include "platform/uikit/UIApplication.h"

namespace partnerdemo {
namespace {

// Truncates any earlier file. Returns true only if the stream is still good after the flush, so a
// path that cannot be opened also gives false.
bool write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << text;
  return static_cast<bool>(stream.flush());
}

}  // namespace

platform::Result<std::filesystem::path, std::string> PartnerBundle::install(
    const std::filesystem::path& folder, const std::filesystem::path& sdkResourceBundle) const {
  namespace fs = std::filesystem;
  using InstallResult = platform::Result<fs::path, std::string>;
  const fs::path resources = folder / "MorvikIdSDKResourcesBundle.bundle";
  // One error_code runs through the three filesystem steps. Each step runs only if all before it
  // succeeded, so the message below names the first failure.
  std::error_code error;
  fs::create_directories(resources, error);
  if (!error) {
    // overwrite_existing lets a rerun into the same folder replace earlier copies instead of
    // failing.
    fs::copy(sdkResourceBundle, resources, fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
  }
  if (!error) {
    fs::copy_file(certificate, resources / certificate.filename(), fs::copy_options::overwrite_existing, error);
  }
  if (error) {
    return InstallResult::failure("the bundle in " + folder.string() + ": " + error.message());
  }
  const platform::StringsFile::Table overrides(localizableOverrides.begin(), localizableOverrides.end());
  platform::Json info = platform::Json::object();
  info["CFBundleName"] = name;
  info["CFBundleIdentifier"] = identifier;
  info["AppIdentifierPrefix"] = teamPrefix;
  if (!write(resources / "Localizable.strings", platform::StringsFile::serialize(overrides)) ||
      !write(folder / "Info.json", info.dump())) {
    return InstallResult::failure("the bundle in " + folder.string() + " could not be written");
  }
  platform::Bundle::setMainBundlePath(folder);
  // The application's own group comes first, so identifier "a.b" with shared {"g"} gives {"a.b",
  // "g"}.
  std::vector<std::string> keychainGroups{identifier};
  keychainGroups.insert(keychainGroups.end(), sharedKeychainGroups.begin(), sharedKeychainGroups.end());
  platform::Keychain::setProcessEntitlements({teamPrefix, std::move(keychainGroups)});
  platform::UIApplication::shared()->setQueriedSchemes(queriedSchemes);
  return InstallResult::success(folder);
}

}  // namespace partnerdemo
