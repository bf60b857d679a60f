/*
 * Implements the settings interface with no state of its own, handing every call to the
 * process-wide static storage. Instances are therefore interchangeable, and a value written
 * through one is read through any other.
 */
#pragma once

#include "core/settings/StaticStorageServiceProtocol.h"

namespace morvik {

// Reads and writes the process-wide values of StaticStorage. Holds nothing
// itself: every instance sees the same values, so each component makes its
// own. Main thread only, except `remoteConfigSnapshot`.
class StaticStorageService final : public StaticStorageServiceProtocol {
public:
  std::optional<std::string> clientId() const override;
  // Fetches the analytics service, so a maker must already be installed.
  void setClientId(std::optional<std::string> clientId) override;
  std::optional<std::string> state() const override;
  void setState(std::optional<std::string> state) override;
  std::optional<std::string> nonce() const override;
  void setNonce(std::optional<std::string> nonce) override;
  bool isPersonalized() const override;
  void setIsPersonalized(bool isPersonalized) override;
  std::optional<std::string> logUid() const override;
  void setLogUid(std::optional<std::string> logUid) override;
  // Returns a copy; `remoteConfigSnapshot` shares the stored value.
  RemoteConfig remoteConfig() const override;
  std::shared_ptr<const RemoteConfig> remoteConfigSnapshot() const override;
  void setRemoteConfig(RemoteConfig remoteConfig) override;
  std::shared_ptr<const LoginButtonSettingsProtocol> loginButtonSettings() const override;
  void setLoginButtonSettings(std::shared_ptr<const LoginButtonSettingsProtocol> settings) override;
  std::optional<std::string> partnerProfileUrl() const override;
  void setPartnerProfileUrl(std::optional<std::string> partnerProfileUrl) override;
  std::optional<std::string> userId() const override;
  void setUserId(std::optional<std::string> userId) override;
  // Always the one default object from the static storage.
  std::shared_ptr<MVKUIPreferences> uiPreferences() const override;
  std::shared_ptr<AnalyticsServiceProtocol> analyticsService() const override;
};

}  // namespace morvik
