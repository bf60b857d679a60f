#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "identity/api/MVKOpenInType.h"

namespace morvik {

// The five feature switches of the remote configuration.
struct FeatureToggles {
  bool isWebViewEnabledFlag = false;
  bool isOIDC2AppEnabledFlag = true;
  bool isSessionIdEnabledFlag = false;
  bool isMorvikIDAppTokenEnabledFlag = false;
  bool isApp2AppDialogEnabledFlag = false;

  friend bool operator==(const FeatureToggles&, const FeatureToggles&) = default;
};

// SDK versions the login button compares itself with.
struct VersionRestrictions {
  std::optional<std::string> current;
  std::optional<std::string> warning;
  std::optional<std::vector<std::string>> criticalList;

  friend bool operator==(const VersionRestrictions&, const VersionRestrictions&) = default;
};

// The identity server's configuration of the SDK. An immutable value: the
// settings store replaces it whole.
struct RemoteConfig {
  // Builds a configuration as the memberwise form does: no toggles gives the
  // default toggles, no page URL the production web-authorization page, and
  // the blacklist is lower-cased.
  static RemoteConfig make(std::optional<std::vector<std::string>> usersBlacklist,
                           std::optional<FeatureToggles> featureToggles,
                           std::optional<VersionRestrictions> versionRestrictions,
                           std::vector<std::string> dynamicVORNSchemasList, MVKOpenInType openInType,
                           std::optional<std::vector<std::string>> hostsWhiteList,
                           std::optional<std::string> morvikIDOidcWebUrl,
                           std::map<std::string, std::string> clientAuthorizationUrls,
                           std::optional<int> updateTimeAppToken, std::map<std::string, int> updateTimeAppTokenMap,
                           std::vector<std::string> app2AppDialogList);

  std::optional<std::vector<std::string>> usersBlacklist;
  FeatureToggles featureToggles;
  std::optional<VersionRestrictions> versionRestrictions;
  std::vector<std::string> dynamicVORNSchemasList;
  MVKOpenInType openInType = MVKOpenInType::browser;
  std::optional<std::vector<std::string>> hostsWhiteList;
  std::string morvikIDOidcWebUrl;
  std::map<std::string, std::string> clientAuthorizationUrls;
  std::optional<int> updateTimeAppToken;
  std::map<std::string, int> updateTimeAppTokenMap;
  std::vector<std::string> app2AppDialogList;

  friend bool operator==(const RemoteConfig&, const RemoteConfig&) = default;
};

}  // namespace morvik
