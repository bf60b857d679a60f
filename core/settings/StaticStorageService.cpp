/*
 * Forwards each setting of the service interface to the static storage, so every instance reads
 * and writes the same values. Getters return copies of the stored values. Two setters do more than
 * store: the client id is also passed to the analytics service, and the log id is lower-cased
 * first.
 */
#include "core/settings/StaticStorageService.h"

#include <utility>

#include "core/settings/StaticStorage.h"
#include "platform/swift/String.h"

namespace morvik {

// A copy: a later set does not change what the caller already holds.
std::optional<std::string> StaticStorageService::clientId() const { return StaticStorage::clientId(); }

void StaticStorageService::setClientId(std::optional<std::string> clientId) {
  // The value is stored first, so the analytics call below reads the new id; if this is the first
  // use of the analytics service, the maker receives it too.
  StaticStorage::clientId() = std::move(clientId);
  StaticStorage::analyticsService()->setUserLoginId(StaticStorage::clientId());
}

std::optional<std::string> StaticStorageService::state() const { return StaticStorage::state(); }
void StaticStorageService::setState(std::optional<std::string> state) { StaticStorage::state() = std::move(state); }

std::optional<std::string> StaticStorageService::nonce() const { return StaticStorage::nonce(); }
void StaticStorageService::setNonce(std::optional<std::string> nonce) { StaticStorage::nonce() = std::move(nonce); }

bool StaticStorageService::isPersonalized() const { return StaticStorage::isPersonalized(); }
void StaticStorageService::setIsPersonalized(bool isPersonalized) { StaticStorage::isPersonalized() = isPersonalized; }

std::optional<std::string> StaticStorageService::logUid() const { return StaticStorage::logUid(); }

void StaticStorageService::setLogUid(std::optional<std::string> logUid) {
  if (logUid) {
    // Only a present value is lower-cased, for example "AB12" becomes "ab12"; an absent value is
    // stored as absent.
    logUid = platform::lowercased(*logUid);
  }
  StaticStorage::logUid() = std::move(logUid);
}

// A copy of the current snapshot's configuration, which stays fixed when a later set replaces the
// snapshot.
RemoteConfig StaticStorageService::remoteConfig() const { return *StaticStorage::remoteConfig(); }
std::shared_ptr<const RemoteConfig> StaticStorageService::remoteConfigSnapshot() const {
  return StaticStorage::remoteConfig();
}
void StaticStorageService::setRemoteConfig(RemoteConfig remoteConfig) {
  StaticStorage::setRemoteConfig(std::move(remoteConfig));
}

std::shared_ptr<const LoginButtonSettingsProtocol> StaticStorageService::loginButtonSettings() const {
  return StaticStorage::loginButtonSettings();
}
void StaticStorageService::setLoginButtonSettings(std::shared_ptr<const LoginButtonSettingsProtocol> settings) {
  StaticStorage::loginButtonSettings() = std::move(settings);
}

std::optional<std::string> StaticStorageService::partnerProfileUrl() const {
  return StaticStorage::partnerProfileUrl();
}
void StaticStorageService::setPartnerProfileUrl(std::optional<std::string> partnerProfileUrl) {
  StaticStorage::partnerProfileUrl() = std::move(partnerProfileUrl);
}

std::optional<std::string> StaticStorageService::userId() const { return StaticStorage::userId(); }
void StaticStorageService::setUserId(std::optional<std::string> userId) { StaticStorage::userId() = std::move(userId); }

std::shared_ptr<MVKUIPreferences> StaticStorageService::uiPreferences() const {
  // Every call returns the same shared object, so any change made through it is seen by every
  // caller.
  return StaticStorage::defaultUIPreferences();
}

std::shared_ptr<AnalyticsServiceProtocol> StaticStorageService::analyticsService() const {
  return StaticStorage::analyticsService();
}

}  // namespace morvik
