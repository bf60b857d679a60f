/*
 * Builds, decodes and encodes the remote configuration. Both decode forms feed a
 * RemoteConfigReader with JSON events, one from parsed text and one from a replayed value, and
 * take the finished configuration from it, which is built through make. encode writes each field
 * under the keys the reader looks for, so a written configuration reads back equal.
 */
#include "core/configuration/RemoteConfig.h"

#include <utility>

#include "core/configuration/RemoteConfigKeys.h"
#include "core/configuration/RemoteConfigReader.h"
#include "core/resources/StringTable.h"
#include "core/url/URLSchemes.h"
#include "platform/foundation/json/JSONDecoder.h"
#include "platform/foundation/json/JSONEvents.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "platform/swift/String.h"

namespace morvik {
namespace {

namespace keys = remote_config_keys;

using platform::DecodingError;
using platform::Json;
using platform::KeyedWriter;
using platform::Result;

// The "versions" object: the restrictions of this platform's SDK.
struct PlatformVersions {
  VersionRestrictions iOS;

  // Nests the restrictions under the platform key, giving {"sdk_ios_check": {...}} inside
  // "versions", which is the path the reader follows.
  Json encode(platform::Encoder& encoder) const {
    KeyedWriter writer(encoder);
    writer.set(keys::iOSVersions, iOS);
    return std::move(writer).json();
  }
};

}  // namespace

RemoteConfig RemoteConfig::make(std::optional<std::vector<std::string>> usersBlacklist,
                                std::optional<FeatureToggles> featureToggles,
                                std::optional<VersionRestrictions> versionRestrictions,
                                std::vector<std::string> dynamicVORNSchemasList, MVKOpenInType openInType,
                                std::optional<std::vector<std::string>> hostsWhiteList,
                                std::optional<std::string> morvikIDOidcWebUrl,
                                std::map<std::string, std::string> clientAuthorizationUrls,
                                std::optional<int> updateTimeAppToken, std::map<std::string, int> updateTimeAppTokenMap,
                                std::vector<std::string> app2AppDialogList) {
  // Each blacklist entry is lower-cased in place before it is moved in; an absent blacklist stays
  // absent.
  if (usersBlacklist) {
    for (std::string& clientId : *usersBlacklist) {
      platform::lowercase(clientId);
    }
  }
  RemoteConfig config;
  config.usersBlacklist = std::move(usersBlacklist);
  config.featureToggles = featureToggles.value_or(FeatureToggles{});
  config.versionRestrictions = std::move(versionRestrictions);
  config.dynamicVORNSchemasList = std::move(dynamicVORNSchemasList);
  config.openInType = openInType;
  config.hostsWhiteList = std::move(hostsWhiteList);
  // A missing page URL takes the string table's page text. The reader passes an invalid URL in as
  // missing, so that case lands here too.
  config.morvikIDOidcWebUrl = morvikIDOidcWebUrl ? std::move(*morvikIDOidcWebUrl)
                                                 : StringTable::text(StringTable::Plain::networkUrlsPromOidcWebPage);
  config.clientAuthorizationUrls = std::move(clientAuthorizationUrls);
  config.updateTimeAppToken = updateTimeAppToken;
  config.updateTimeAppTokenMap = std::move(updateTimeAppTokenMap);
  config.app2AppDialogList = std::move(app2AppDialogList);
  return config;
}

bool RemoteConfig::isValidUrl(std::string_view text) { return isHttpUrlString(text); }

Result<RemoteConfig, DecodingError> RemoteConfig::decode(const platform::Data& data) {
  RemoteConfigReader reader;
  // Only a parse error ends the read with a failure; any well-formed document succeeds, even one
  // with no usable key.
  if (auto failure = platform::JSONDecoder::readEvents(data, reader)) {
    return Result<RemoteConfig, DecodingError>::failure(std::move(*failure));
  }
  return Result<RemoteConfig, DecodingError>::success(std::move(reader).config());
}

Result<RemoteConfig, DecodingError> RemoteConfig::decode(const platform::Decoder& decoder) {
  RemoteConfigReader reader;
  // The replay's outcome is not checked, and success is always returned.
  platform::replayJSONEvents(decoder.json(), reader);
  return Result<RemoteConfig, DecodingError>::success(std::move(reader).config());
}

Json RemoteConfig::encode(platform::Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.set(keys::blackList, usersBlacklist);
  writer.set(keys::toggles, featureToggles);
  writer.set(keys::openIn, rawValue(openInType));
  writer.set(keys::schemas, dynamicVORNSchemasList);
  writer.set(keys::hostWhiteList, hostsWhiteList);
  writer.set(keys::webUrl, morvikIDOidcWebUrl);
  writer.set(keys::oidcUrlMap, clientAuthorizationUrls);
  // Update times are written as decimal text, e.g. 1700 becomes "1700", which the reader parses
  // back with decimalInteger; an absent time writes no key.
  if (updateTimeAppToken) {
    writer.set(keys::updateTime, std::to_string(*updateTimeAppToken));
  }
  std::map<std::string, std::string> updateTimeTexts;
  for (const auto& [clientId, time] : updateTimeAppTokenMap) {
    updateTimeTexts.emplace(clientId, std::to_string(time));
  }
  writer.set(keys::updateTimeMap, updateTimeTexts);
  writer.set(keys::dialogList, app2AppDialogList);
  // Versions are written only when present, and the reader reads a missing "versions" key back as
  // no restrictions.
  if (versionRestrictions) {
    writer.set(keys::versions, PlatformVersions{*versionRestrictions});
  }
  return std::move(writer).json();
}

}  // namespace morvik
