#include "core/configuration/FeatureToggles.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/json/KeyedReader.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {
namespace {

constexpr std::string_view webViewKey = "morvikIDWebViewEnabled";
constexpr std::string_view oidc2AppKey = "morvikIDOIDC2AppEnabled";
constexpr std::string_view sessionIdKey = "morvikIDSessionIdEnabled";
constexpr std::string_view appTokenKey = "morvikIDAppTokenEnabled";
constexpr std::string_view app2AppDialogKey = "app2appDialogEnabled";

bool checked(bool flag, std::string_view featureName) {
  if (!flag) {
    diagnostic(StringTable::text(StringTable::Format::logsFeatureDisabledValue, {std::string(featureName)}));
  }
  return flag;
}

}  // namespace

bool FeatureToggles::isWebViewEnabled() const { return checked(isWebViewEnabledFlag, "MorvikIDWebView"); }

bool FeatureToggles::isOIDC2AppEnabled() const { return checked(isOIDC2AppEnabledFlag, "OIDC2App"); }

bool FeatureToggles::isSessionIdEnabled() const { return checked(isSessionIdEnabledFlag, "SessionId"); }

bool FeatureToggles::isAppTokenEnabled() const {
  return checked(isMorvikIDAppTokenEnabledFlag, "MorvikIDAppToken");
}

bool FeatureToggles::isApp2AppDialogEnabled() const {
  return checked(isApp2AppDialogEnabledFlag, "App2AppDialog");
}

platform::Result<FeatureToggles, platform::DecodingError> FeatureToggles::decode(
    const platform::Decoder& decoder) {
  platform::KeyedReader reader(decoder);
  FeatureToggles toggles{.isWebViewEnabledFlag = reader.required<bool>(webViewKey),
                         .isOIDC2AppEnabledFlag = reader.required<bool>(oidc2AppKey),
                         .isSessionIdEnabledFlag = reader.required<bool>(sessionIdKey),
                         .isMorvikIDAppTokenEnabledFlag = reader.required<bool>(appTokenKey),
                         .isApp2AppDialogEnabledFlag = reader.required<bool>(app2AppDialogKey)};
  return std::move(reader).result(toggles);
}

platform::Json FeatureToggles::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set(webViewKey, isWebViewEnabledFlag);
  writer.set(oidc2AppKey, isOIDC2AppEnabledFlag);
  writer.set(sessionIdKey, isSessionIdEnabledFlag);
  writer.set(appTokenKey, isMorvikIDAppTokenEnabledFlag);
  writer.set(app2AppDialogKey, isApp2AppDialogEnabledFlag);
  return std::move(writer).json();
}

}  // namespace morvik
