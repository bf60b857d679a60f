#include "core/settings/StaticStorage.h"

#include <mutex>
#include <utility>

#include "platform/swift/FatalError.h"

// Every value is leaked on purpose: no destructor may run while a worker
// thread still reads it at exit.

namespace morvik {
namespace {

struct AnalyticsServiceSlot {
  std::mutex mutex;
  StaticStorage::AnalyticsServiceMaker maker;
  std::shared_ptr<AnalyticsServiceProtocol> service;
};

AnalyticsServiceSlot& analyticsServiceSlot() {
  static auto* slot = new AnalyticsServiceSlot();
  return *slot;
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

void StaticStorage::setAnalyticsServiceMaker(AnalyticsServiceMaker maker) {
  AnalyticsServiceSlot& slot = analyticsServiceSlot();
  const std::lock_guard lock(slot.mutex);
  slot.maker = std::move(maker);
}

std::shared_ptr<AnalyticsServiceProtocol> StaticStorage::analyticsService() {
  AnalyticsServiceSlot& slot = analyticsServiceSlot();
  const std::lock_guard lock(slot.mutex);
  if (!slot.service) {
    if (!slot.maker) {
      platform::fatalError("The analytics service is needed before the SDK's composition installed its maker");
    }
    slot.service = slot.maker(clientId());
  }
  return slot.service;
}

}  // namespace morvik
