#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/api/MVKUIPreferences.h"
#include "core/configuration/RemoteConfig.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/settings/LoginButtonSettingsProtocol.h"

namespace morvik {

// The process-wide values behind every StaticStorageService. They start from
// their defaults at each launch and live to the end of the process.
// The values are read and written on the main thread, except the remote
// configuration, which may be read from any thread; the lazily built ones
// are created exactly once even under concurrent first use.
class StaticStorage {
public:
  static std::optional<std::string>& clientId();
  static std::optional<std::string>& state();
  static std::optional<std::string>& nonce();
  static bool& isPersonalized();
  static std::optional<std::string>& logUid();
  // The configuration in force, from any thread: an immutable snapshot that
  // a later `setRemoteConfig` replaces whole, never edits.
  static std::shared_ptr<const RemoteConfig> remoteConfig();
  static void setRemoteConfig(RemoteConfig config);
  static std::shared_ptr<const LoginButtonSettingsProtocol>& loginButtonSettings();
  static std::optional<std::string>& partnerProfileUrl();
  static std::optional<std::string>& userId();

  // The configuration in force until the same-day cache or a fetch replaces it.
  static const RemoteConfig& defaultRemoteConfig();

  // The one shared look of the SDK's screens, built on first use with every
  // value at its default; the partner's preferences are merged into it.
  static const std::shared_ptr<MVKUIPreferences>& defaultUIPreferences();

  // Makes the shared analytics service from the client id of the moment it
  // is first needed. The composition installs it; the store only holds what
  // it makes. A later installation replaces the maker, not a made service.
  using AnalyticsServiceMaker =
      std::function<std::shared_ptr<AnalyticsServiceProtocol>(const std::optional<std::string>& clientId)>;
  static void setAnalyticsServiceMaker(AnalyticsServiceMaker maker);

  // The shared analytics service, made on first use by the installed maker,
  // exactly once even under concurrent first use. Needing it before a maker
  // is installed is a programming error that stops the process.
  static std::shared_ptr<AnalyticsServiceProtocol> analyticsService();

  // For tests that run many cases in one process: every value back to its
  // launch default, a new default look, no analytics service and no maker.
  // Main thread only, with nothing of the SDK in flight.
  static void resetForTesting();
};

}  // namespace morvik
