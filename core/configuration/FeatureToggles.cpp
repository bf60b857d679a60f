/*
 * Answers the five feature switches and writes them to JSON. Each check passes its flag through
 * checked, which returns the flag unchanged and, only when it is false, sends a feature-disabled
 * diagnostic naming the feature, so every call on a disabled switch logs again.
 */
#include "core/configuration/FeatureToggles.h"

#include <string>
#include <string_view>
#include <utility>

#include "core/configuration/RemoteConfigKeys.h"
#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/foundation/json/KeyedWriter.h"

namespace morvik {
namespace {

namespace keys = remote_config_keys;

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

bool FeatureToggles::isAppTokenEnabled() const { return checked(isMorvikIDAppTokenEnabledFlag, "MorvikIDAppToken"); }

bool FeatureToggles::isApp2AppDialogEnabled() const { return checked(isApp2AppDialogEnabledFlag, "App2AppDialog"); }

// Writes all five flags under the same keys the reader requires, so an encoded set reads back
// whole instead of falling back to the default switches.
platform::Json FeatureToggles::encode(platform::Encoder& encoder) const {
  platform::KeyedWriter writer(encoder);
  writer.set(keys::webViewToggle, isWebViewEnabledFlag);
  writer.set(keys::oidc2AppToggle, isOIDC2AppEnabledFlag);
  writer.set(keys::sessionIdToggle, isSessionIdEnabledFlag);
  writer.set(keys::appTokenToggle, isMorvikIDAppTokenEnabledFlag);
  writer.set(keys::app2AppDialogToggle, isApp2AppDialogEnabledFlag);
  return std::move(writer).json();
}

}  // namespace morvik
