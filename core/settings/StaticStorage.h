#pragma once

#include <memory>
#include <optional>
#include <string>

#include "analytics/AnalyticsServiceProtocol.h"
#include "core/configuration/RemoteConfig.h"
#include "identity/api/MVKUIPreferences.h"
#include "login-ui/button/LoginButtonSettingsProtocol.h"

namespace morvik {

// The process-wide values behind every StaticStorageService. They start from
// their defaults at each launch and live to the end of the process.
// The values are read and written on the main thread; the lazily built ones
// are created exactly once even under concurrent first use.
class StaticStorage {
public:
  static std::optional<std::string>& clientId();
  static std::optional<std::string>& state();
  static std::optional<std::string>& nonce();
  static bool& isPersonalized();
  static std::optional<std::string>& logUid();
  static RemoteConfig& remoteConfig();
  static std::shared_ptr<const LoginButtonSettingsProtocol>& loginButtonSettings();
  static std::optional<std::string>& partnerProfileUrl();
  static std::optional<std::string>& userId();

  // The configuration in force until the same-day cache or a fetch replaces it.
  static const RemoteConfig& defaultRemoteConfig();

  // The one shared look of the SDK's screens, built on first use with every
  // value at its default; the partner's preferences are merged into it.
  static const std::shared_ptr<MVKUIPreferences>& defaultUIPreferences();

  // The shared analytics service, built on first use: its click-stream
  // profile starts with the client id of that moment, and it uploads through
  // a network service of its own.
  static const std::shared_ptr<AnalyticsServiceProtocol>& analyticsService();
};

}  // namespace morvik
