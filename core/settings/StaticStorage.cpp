#include "core/settings/StaticStorage.h"

#include <utility>

#include "analytics/AnalyticsNetwork.h"
#include "analytics/AnalyticsService.h"
#include "core/network/NetworkClient.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageService.h"
#include "trailmetrics/TrailProfile.h"

// Every value is leaked on purpose: no destructor may run while a worker
// thread still reads it at exit.

namespace morvik {
namespace {

std::shared_ptr<AnalyticsServiceProtocol> makeAnalyticsService(const std::optional<std::string>& clientId) {
  auto profile =
      std::make_shared<trailmetrics::TrailProfile>(trailmetrics::TrailProfile::Attributes{.userLoginId = clientId});
  auto networkService = std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                                         std::make_shared<StaticStorageService>(), NetworkClient::make());
  return std::make_shared<AnalyticsService>(std::make_shared<AnalyticsNetwork>(std::move(networkService)),
                                            std::move(profile));
}

}  // namespace

std::optional<std::string>& StaticStorage::clientId() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

std::optional<std::string>& StaticStorage::state() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

std::optional<std::string>& StaticStorage::nonce() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

bool& StaticStorage::isPersonalized() {
  static bool value = false;
  return value;
}

std::optional<std::string>& StaticStorage::logUid() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

RemoteConfig& StaticStorage::remoteConfig() {
  static auto* value = new RemoteConfig(defaultRemoteConfig());
  return *value;
}

std::shared_ptr<const LoginButtonSettingsProtocol>& StaticStorage::loginButtonSettings() {
  static auto* value = new std::shared_ptr<const LoginButtonSettingsProtocol>();
  return *value;
}

std::optional<std::string>& StaticStorage::partnerProfileUrl() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

std::optional<std::string>& StaticStorage::userId() {
  static auto* value = new std::optional<std::string>();
  return *value;
}

const RemoteConfig& StaticStorage::defaultRemoteConfig() {
  static const auto* value = new RemoteConfig(RemoteConfig::make(
      std::nullopt, std::nullopt, std::nullopt, {}, MVKOpenInType::browser, std::nullopt, std::nullopt, {},
      std::nullopt, {}, {}));
  return *value;
}

const std::shared_ptr<MVKUIPreferences>& StaticStorage::defaultUIPreferences() {
  static const auto* value = new std::shared_ptr<MVKUIPreferences>(platform::make<MVKUIPreferences>(
      std::nullopt, nullptr, nullptr, nullptr, nullptr, std::nullopt));
  return *value;
}

const std::shared_ptr<AnalyticsServiceProtocol>& StaticStorage::analyticsService() {
  static const auto* value = new std::shared_ptr<AnalyticsServiceProtocol>(makeAnalyticsService(clientId()));
  return *value;
}

}  // namespace morvik
