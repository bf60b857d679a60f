#include "core/configuration/RemoteConfig.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <utility>

#include "core/resources/StringTable.h"
#include "core/url/URLSchemes.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"
#include "platform/swift/String.h"

namespace morvik {
namespace {

using platform::DecodingError;
using platform::Json;
using platform::KeyedReader;
using platform::KeyedWriter;
using platform::Result;

constexpr std::string_view blackListKey = "blackList";
constexpr std::string_view togglesKey = "toggles";
constexpr std::string_view versionsKey = "versions";
constexpr std::string_view schemasKey = "dynamicVORNSchemasList";
constexpr std::string_view hostWhiteListKey = "hostWhiteList";
constexpr std::string_view webUrlKey = "morvikIDOidcWebUrl";
constexpr std::string_view oidcUrlMapKey = "oidcUrlMap";
constexpr std::string_view updateTimeKey = "updateTimeAppToken";
constexpr std::string_view updateTimeMapKey = "updateTimeAppTokenMap";
constexpr std::string_view openInKey = "openIn";
constexpr std::string_view dialogListKey = "app2appDialogList";

// The "versions" object: the restrictions of this platform's SDK.
struct PlatformVersions {
  VersionRestrictions iOS;

  static Result<PlatformVersions, DecodingError> decode(const platform::Decoder& decoder) {
    KeyedReader reader(decoder);
    PlatformVersions versions{.iOS = reader.required<VersionRestrictions>("sdk_ios_check")};
    return std::move(reader).result(std::move(versions));
  }

  Json encode(platform::Encoder& encoder) const {
    KeyedWriter writer(encoder);
    writer.set("sdk_ios_check", iOS);
    return std::move(writer).json();
  }
};

// A base-10 integer as the server writes it: an optional sign and digits only.
std::optional<int> decimalInteger(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    text.remove_prefix(1);
  }
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  const long long value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// An object of client identifiers to texts, read with the identifiers
// lower-cased. Keys that lower-case alike keep one entry: the one already in
// lower case, else the first in sorted order (the order objects keep). A
// member that is no text fails the whole object, as a map of texts would.
struct ClientTexts {
  std::map<std::string, std::string> byClient;

  static Result<ClientTexts, DecodingError> decode(const platform::Decoder& decoder) {
    const Json& json = decoder.json();
    if (!json.is_object()) {
      return Result<ClientTexts, DecodingError>::failure(decoder.typeMismatch("Dictionary"));
    }
    ClientTexts texts;
    for (const auto& [key, value] : json.get_ref<const Json::object_t&>()) {
      if (!value.is_string()) {
        return Result<ClientTexts, DecodingError>::failure(decoder.child(key, value).typeMismatch("String"));
      }
      std::string clientId = platform::lowercased(key);
      const bool isLowercase = clientId == key;
      // Lower-cased keys mostly keep their sorted order: the hint makes each insertion cheap.
      const std::size_t count = texts.byClient.size();
      const auto entry =
          texts.byClient.try_emplace(texts.byClient.end(), std::move(clientId), value.get_ref<const std::string&>());
      if (texts.byClient.size() == count && isLowercase) {
        entry->second = value.get_ref<const std::string&>();
      }
    }
    return Result<ClientTexts, DecodingError>::success(std::move(texts));
  }
};

std::map<std::string, std::string> clientAuthorizationUrlsFrom(const KeyedReader& reader) {
  auto urls = reader.valueOrDefault<ClientTexts>(oidcUrlMapKey, {}).byClient;
  std::erase_if(urls, [](const auto& entry) { return !RemoteConfig::isValidUrl(entry.second); });
  return urls;
}

std::map<std::string, int> updateTimeAppTokenMapFrom(const KeyedReader& reader) {
  auto texts = reader.valueOrDefault<ClientTexts>(updateTimeMapKey, {}).byClient;
  std::map<std::string, int> times;
  while (!texts.empty()) {
    auto entry = texts.extract(texts.begin());
    if (const auto time = decimalInteger(entry.mapped())) {
      times.emplace_hint(times.end(), std::move(entry.key()), *time);
    }
  }
  return times;
}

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

bool RemoteConfig::isValidUrl(std::string_view text) { return isHttpUrlString(text); }

Result<RemoteConfig, DecodingError> RemoteConfig::decode(const platform::Decoder& decoder) {
  // A reader over anything but an object finds no keys, so every field falls back.
  const KeyedReader reader(decoder);
  std::optional<std::string> webUrl = reader.valueOrAbsent<std::string>(webUrlKey);
  if (webUrl && !isValidUrl(*webUrl)) {
    webUrl.reset();
  }
  std::optional<VersionRestrictions> versionRestrictions;
  if (auto versions = reader.valueOrAbsent<PlatformVersions>(versionsKey)) {
    versionRestrictions = std::move(versions->iOS);
  }
  const std::optional<std::string> openIn = reader.valueOrAbsent<std::string>(openInKey);
  const std::optional<std::string> updateTime = reader.valueOrAbsent<std::string>(updateTimeKey);
  return Result<RemoteConfig, DecodingError>::success(make(
      reader.valueOrAbsent<std::vector<std::string>>(blackListKey), reader.valueOrAbsent<FeatureToggles>(togglesKey),
      std::move(versionRestrictions), reader.valueOrDefault<std::vector<std::string>>(schemasKey, {}),
      openIn ? MVKOpenInTypeFromRawValue(*openIn).value_or(MVKOpenInType::browser) : MVKOpenInType::browser,
      reader.valueOrAbsent<std::vector<std::string>>(hostWhiteListKey), std::move(webUrl),
      clientAuthorizationUrlsFrom(reader), updateTime ? decimalInteger(*updateTime) : std::nullopt,
      updateTimeAppTokenMapFrom(reader), reader.valueOrDefault<std::vector<std::string>>(dialogListKey, {})));
}

Json RemoteConfig::encode(platform::Encoder& encoder) const {
  KeyedWriter writer(encoder);
  writer.set(blackListKey, usersBlacklist);
  writer.set(togglesKey, featureToggles);
  writer.set(openInKey, rawValue(openInType));
  writer.set(schemasKey, dynamicVORNSchemasList);
  writer.set(hostWhiteListKey, hostsWhiteList);
  writer.set(webUrlKey, morvikIDOidcWebUrl);
  writer.set(oidcUrlMapKey, clientAuthorizationUrls);
  if (updateTimeAppToken) {
    writer.set(updateTimeKey, std::to_string(*updateTimeAppToken));
  }
  std::map<std::string, std::string> updateTimeTexts;
  for (const auto& [clientId, time] : updateTimeAppTokenMap) {
    updateTimeTexts.emplace(clientId, std::to_string(time));
  }
  writer.set(updateTimeMapKey, updateTimeTexts);
  writer.set(dialogListKey, app2AppDialogList);
  if (versionRestrictions) {
    writer.set(versionsKey, PlatformVersions{*versionRestrictions});
  }
  return std::move(writer).json();
}

}  // namespace morvik
