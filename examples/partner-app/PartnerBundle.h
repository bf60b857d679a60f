#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/swift/Result.h"

namespace partnerdemo {

// The partner application's main bundle, as its build would ship it: an
// Info.json naming the application and its team, and the SDK's resource
// bundle copied in with the partner's overrides, a Localizable.strings whose
// entries replace the SDK's (the test stand's host names, its
// web-authorization page) and the certificate the SDK trusts for the stand's
// hosts; with it go the keychain groups the application is signed for. Laid
// out at start because the stand's authority and the provider's port are
// known only then.
struct PartnerBundle {
  std::string name;
  std::string identifier;
  // The team's "AppIdentifierPrefix", dot included.
  std::string teamPrefix;
  // Besides the application's own group, which comes first.
  std::vector<std::string> sharedKeychainGroups;
  std::map<std::string, std::string> localizableOverrides;
  // The URL schemes of other applications it asks the system about, as its
  // Info.plist declares them (the banking applications').
  std::vector<std::string> queriedSchemes;
  std::filesystem::path certificate;

  // Lays it out in `folder` from the SDK's built resource bundle and makes it
  // the process's main bundle, with its keychain groups the process's
  // entitlements and its queried schemes the application's; the failure says
  // what could not be written.
  platform::Result<std::filesystem::path, std::string> install(const std::filesystem::path& folder,
                                                               const std::filesystem::path& sdkResourceBundle) const;
};

}  // namespace partnerdemo
