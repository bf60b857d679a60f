#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/api/MVKOpenInType.h"
#include "core/configuration/FeatureToggles.h"
#include "core/configuration/VersionRestrictions.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/Encoder.h"
#include "platform/foundation/json/Json.h"
#include "platform/swift/Result.h"

namespace morvik {

// The identity server's configuration of the SDK. An immutable value: the
// settings store replaces it whole.
//
// Decoding is lenient: each key is read on its own, and one that is missing,
// null or of the wrong type takes its default without touching the others;
// a document that is no object gives the default of every field; of equal
// keys the last counts. Client
// identifiers (the blacklist, the keys of the two client maps) are kept
// lower-cased; when two keys of a client map lower-case alike, the one
// already in lower case wins, else the first in sorted order. The update
// times travel as decimal digit strings, and the encoder writes them back in
// that form, so a configuration survives the user-defaults cache unchanged.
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

  // Whether the text is a URL that starts with "http://" or "https://",
  // exactly in that case.
  static bool isValidUrl(std::string_view text);

  // From JSON text, read in one pass: fails only for text that is no JSON;
  // every fault of the document falls back per key.
  static platform::Result<RemoteConfig, platform::DecodingError> decode(const platform::Data& data);
  // From a JSON value (the user-defaults cache, inside its stored entity),
  // under the same rules; never fails.
  static platform::Result<RemoteConfig, platform::DecodingError> decode(const platform::Decoder& decoder);
  platform::Json encode(platform::Encoder& encoder) const;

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
