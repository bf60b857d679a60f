#pragma once

#include <functional>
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
  // Makes the shared analytics service, given the client id of the moment.
  using AnalyticsServiceFactory =
      std::function<std::shared_ptr<AnalyticsServiceProtocol>(const std::optional<std::string>& clientId)>;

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

  // The shared analytics service, built on first use by the installed factory.
  static const std::shared_ptr<AnalyticsServiceProtocol>& analyticsService();
  // The analytics subsystem installs its factory before the first use.
  static void setAnalyticsServiceFactory(AnalyticsServiceFactory factory);
};

}  // namespace morvik
