/*
 * Rebuilds a RemoteConfig from an already parsed JSON value by reading one member at a time
 * through KeyedReader. Each nested object has a small record type: Toggles, Restrictions and
 * PlatformVersions fill their fields through the reader and finish with its result, while
 * ClientTexts walks its object directly. remoteConfigFromTree reads the top-level members with
 * valueOrAbsent or valueOrDefault. It drops any URL that RemoteConfig::isValidUrl rejects and any
 * update time that decimalInteger rejects, then passes everything to RemoteConfig::make, the same
 * constructor the one-pass reader ends in.
 */
#include "tests/core/configuration/RemoteConfigTreeDecoder.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/configuration/DecimalInteger.h"
#include "platform/foundation/json/Decoder.h"
#include "platform/foundation/json/DecodingError.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/swift/Result.h"
#include "platform/swift/String.h"

namespace morvik::testing {
namespace {

using platform::DecodingError;
using platform::Json;
using platform::KeyedReader;
using platform::Result;

// Every switch required, each a Bool.
struct Toggles {
  FeatureToggles toggles;

  // All five switches are read before result is asked for, so the reader has seen every field by
  // the time it decides between the filled record and a failure.
  static Result<Toggles, DecodingError> decode(const platform::Decoder& decoder) {
    KeyedReader reader(decoder);
    Toggles decoded{FeatureToggles{.isWebViewEnabledFlag = reader.required<bool>("morvikIDWebViewEnabled"),
                                   .isOIDC2AppEnabledFlag = reader.required<bool>("morvikIDOIDC2AppEnabled"),
                                   .isSessionIdEnabledFlag = reader.required<bool>("morvikIDSessionIdEnabled"),
                                   .isMorvikIDAppTokenEnabledFlag = reader.required<bool>("morvikIDAppTokenEnabled"),
                                   .isApp2AppDialogEnabledFlag = reader.required<bool>("app2appDialogEnabled")}};
    // The reader is consumed by result, so it must not be touched after this line.
    return std::move(reader).result(decoded);
  }
};

// Each value optional; one of the wrong type fails the record.
struct Restrictions {
  VersionRestrictions restrictions;

  static Result<Restrictions, DecodingError> decode(const platform::Decoder& decoder) {
    KeyedReader reader(decoder);
    Restrictions decoded{VersionRestrictions{.current = reader.optional<std::string>("current"),
                                             .warning = reader.optional<std::string>("warning"),
                                             .criticalList = reader.optional<std::vector<std::string>>("error")}};
    return std::move(reader).result(std::move(decoded));
  }
};

// The "versions" object: the restrictions of this platform's SDK, required.
struct PlatformVersions {
  Restrictions iOS;

  static Result<PlatformVersions, DecodingError> decode(const platform::Decoder& decoder) {
    KeyedReader reader(decoder);
    // Only the iOS entry of the versions object is read, and other keys are ignored. Because the
    // entry is required, a versions object without it gives no PlatformVersions.
    PlatformVersions versions{.iOS = reader.required<Restrictions>("sdk_ios_check")};
    return std::move(reader).result(std::move(versions));
  }
};

// An object of client identifiers to texts, read with the identifiers
// lower-cased; of keys that lower-case alike the one already in lower case,
// else the first in sorted order. A member that is no text fails the whole.
struct ClientTexts {
  std::map<std::string, std::string> byClient;

  static Result<ClientTexts, DecodingError> decode(const platform::Decoder& decoder) {
    const Json& json = decoder.json();
    // A member that is not an object fails here with a Dictionary mismatch at this decoder's path,
    // before any entry is read.
    if (!json.is_object()) {
      return Result<ClientTexts, DecodingError>::failure(decoder.typeMismatch("Dictionary"));
    }
    ClientTexts texts;
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
      if (!value.is_string()) {
        // The mismatch is raised on the child decoder, so the error's path names the offending
        // client key and not just the map.
        return Result<ClientTexts, DecodingError>::failure(decoder.child(key, value).typeMismatch("String"));
      }
      // Example, with entries visited in the object's key order: for "Client" and "client",
      // "Client" comes first and is stored as "client", then "client" is already lower case and
      // overwrites it. For "ABC" and "Abc", neither is lower case, so the first one stored, "ABC",
      // is kept.
      std::string clientId = platform::lowercased(key);
      const bool isLowercase = clientId == key;
      const auto [entry, inserted] =
          texts.byClient.try_emplace(std::move(clientId), value.get_ref<const std::string&>());
      if (!inserted && isLowercase) {
        entry->second = value.get_ref<const std::string&>();
      }
    }
    return Result<ClientTexts, DecodingError>::success(std::move(texts));
  }
};

}  // namespace

RemoteConfig remoteConfigFromTree(const Json& document) {
  const KeyedReader reader(platform::Decoder(document, platform::DateDecodingStrategy::deferredToDate));
  std::optional<std::string> webUrl = reader.valueOrAbsent<std::string>("morvikIDOidcWebUrl");
  // An unusable URL is treated as absent rather than failing the whole configuration.
  if (webUrl && !RemoteConfig::isValidUrl(*webUrl)) {
    webUrl.reset();
  }
  std::optional<VersionRestrictions> versionRestrictions;
  // Of the versions object only the iOS restrictions survive into the configuration.
  if (auto versions = reader.valueOrAbsent<PlatformVersions>("versions")) {
    versionRestrictions = std::move(versions->iOS.restrictions);
  }
  std::optional<FeatureToggles> toggles;
  if (auto decoded = reader.valueOrAbsent<Toggles>("toggles")) {
    toggles = decoded->toggles;
  }
  // Both maps default to empty when the member is absent. Invalid URLs are then removed entry by
  // entry, so one bad URL does not cost the other clients theirs.
  auto urls = reader.valueOrDefault<ClientTexts>("oidcUrlMap", {}).byClient;
  std::erase_if(urls, [](const auto& entry) { return !RemoteConfig::isValidUrl(entry.second); });
  std::map<std::string, int> times;
  for (const auto& [clientId, text] : reader.valueOrDefault<ClientTexts>("updateTimeAppTokenMap", {}).byClient) {
    // A text that decimalInteger rejects is left out of the map rather than failing it. For
    // example, {"client": "60"} gives {client: 60}.
    if (const auto time = decimalInteger(text)) {
      times.emplace(clientId, *time);
    }
  }
  const std::optional<std::string> openIn = reader.valueOrAbsent<std::string>("openIn");
  const std::optional<std::string> updateTime = reader.valueOrAbsent<std::string>("updateTimeAppToken");
  return RemoteConfig::make(
      reader.valueOrAbsent<std::vector<std::string>>("blackList"), toggles, std::move(versionRestrictions),
      reader.valueOrDefault<std::vector<std::string>>("dynamicVORNSchemasList", {}),
      openIn ? MVKOpenInTypeFromRawValue(*openIn).value_or(MVKOpenInType::browser) : MVKOpenInType::browser,
      reader.valueOrAbsent<std::vector<std::string>>("hostWhiteList"), std::move(webUrl), std::move(urls),
      updateTime ? decimalInteger(*updateTime) : std::nullopt, std::move(times),
      reader.valueOrDefault<std::vector<std::string>>("app2appDialogList", {}));
}

}  // namespace morvik::testing
