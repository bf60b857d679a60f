#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/api/MVKUIPreferences.h"
#include "core/configuration/RemoteConfig.h"
#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/settings/LoginButtonSettingsProtocol.h"

namespace morvik {

// The process-wide settings of the SDK: client identifier, the state and
// nonce of the authorization in progress, log identifier, remote
// configuration, login-button settings, partner profile link, user
// identifier, the shared UI preferences and the shared analytics service.
// Nothing is persisted.
class StaticStorageServiceProtocol {
public:
  virtual ~StaticStorageServiceProtocol() = default;

  virtual std::optional<std::string> clientId() const = 0;
  // Also sets the analytics profile's user key to the same value.
  virtual void setClientId(std::optional<std::string> clientId) = 0;

  virtual std::optional<std::string> state() const = 0;
  virtual void setState(std::optional<std::string> state) = 0;

  virtual std::optional<std::string> nonce() const = 0;
  virtual void setNonce(std::optional<std::string> nonce) = 0;

  virtual bool isPersonalized() const = 0;
  virtual void setIsPersonalized(bool isPersonalized) = 0;

  virtual std::optional<std::string> logUid() const = 0;
  // Stored lower-cased.
  virtual void setLogUid(std::optional<std::string> logUid) = 0;

  virtual RemoteConfig remoteConfig() const = 0;
  // The same from any thread: the configuration in force as one immutable
  // value; setting a new one replaces it whole (on the main thread).
  virtual std::shared_ptr<const RemoteConfig> remoteConfigSnapshot() const = 0;
  virtual void setRemoteConfig(RemoteConfig remoteConfig) = 0;

  virtual std::shared_ptr<const LoginButtonSettingsProtocol> loginButtonSettings() const = 0;
  virtual void setLoginButtonSettings(std::shared_ptr<const LoginButtonSettingsProtocol> settings) = 0;

  virtual std::optional<std::string> partnerProfileUrl() const = 0;
  virtual void setPartnerProfileUrl(std::optional<std::string> partnerProfileUrl) = 0;

  virtual std::optional<std::string> userId() const = 0;
  virtual void setUserId(std::optional<std::string> userId) = 0;

  // The one shared object, built once; merging into it changes the look.
  virtual std::shared_ptr<MVKUIPreferences> uiPreferences() const = 0;

  // Built once, on first use.
  virtual std::shared_ptr<AnalyticsServiceProtocol> analyticsService() const = 0;
};

}  // namespace morvik
