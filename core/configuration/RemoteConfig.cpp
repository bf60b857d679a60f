#include "core/configuration/RemoteConfig.h"

#include <utility>

#include "core/resources/StringTable.h"
#include "platform/swift/String.h"

namespace morvik {

RemoteConfig RemoteConfig::make(std::optional<std::vector<std::string>> usersBlacklist,
                                std::optional<FeatureToggles> featureToggles,
                                std::optional<VersionRestrictions> versionRestrictions,
                                std::vector<std::string> dynamicVORNSchemasList, MVKOpenInType openInType,
                                std::optional<std::vector<std::string>> hostsWhiteList,
                                std::optional<std::string> morvikIDOidcWebUrl,
                                std::map<std::string, std::string> clientAuthorizationUrls,
                                std::optional<int> updateTimeAppToken, std::map<std::string, int> updateTimeAppTokenMap,
                                std::vector<std::string> app2AppDialogList) {
  if (usersBlacklist) {
    for (std::string& clientId : *usersBlacklist) {
      clientId = platform::lowercased(clientId);
    }
  }
  RemoteConfig config;
  config.usersBlacklist = std::move(usersBlacklist);
  config.featureToggles = featureToggles.value_or(FeatureToggles{});
  config.versionRestrictions = std::move(versionRestrictions);
  config.dynamicVORNSchemasList = std::move(dynamicVORNSchemasList);
  config.openInType = openInType;
  config.hostsWhiteList = std::move(hostsWhiteList);
  config.morvikIDOidcWebUrl =
      morvikIDOidcWebUrl.value_or(StringTable::text(StringTable::Plain::networkUrlsPromOidcWebPage));
  config.clientAuthorizationUrls = std::move(clientAuthorizationUrls);
  config.updateTimeAppToken = updateTimeAppToken;
  config.updateTimeAppTokenMap = std::move(updateTimeAppTokenMap);
  config.app2AppDialogList = std::move(app2AppDialogList);
  return config;
}

}  // namespace morvik
