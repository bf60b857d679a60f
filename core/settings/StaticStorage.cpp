/*
 * Holds the SDK's process-wide values as function-local statics that are allocated once and never
 * freed, so no destructor runs at exit. Plain values are returned by reference for callers to read
 * and write directly. The remote configuration is an immutable shared snapshot kept behind its own
 * mutex. The default configuration and the default UI preferences are built lazily by LazyValue.
 * The analytics service is made on first use by a maker that must be installed beforehand.
 */
#include "core/settings/StaticStorage.h"

#include <mutex>
#include <utility>

#include "platform/swift/FatalError.h"

// Every value is leaked on purpose: no destructor may run while a worker
// thread still reads it at exit.

namespace morvik {
namespace {

// A value made on first use, exactly once even under concurrent first use,
// until a reset drops it.
template <class Value>
class LazyValue {
public:
  // The lock stays held while `make` runs, so concurrent first callers wait and only one `make`
  // ever runs; the returned reference stays valid until `reset`.
  template <class Make>
  Value& get(const Make& make) {
    const std::lock_guard lock(mutex_);
    if (!value_) {
      value_.emplace(make());
    }
    return *value_;
  }
  // The next `get` builds a new value, so a reference from an earlier `get` must not be kept
  // across a reset.
  void reset() {
    const std::lock_guard lock(mutex_);
    value_.reset();
  }

private:
  std::mutex mutex_;
  std::optional<Value> value_;
};

// Replaced whole under the lock, never changed in place, so a reader on any
// thread keeps a consistent configuration for as long as it holds it.
struct RemoteConfigSlot {
  std::mutex mutex;
  std::shared_ptr<const RemoteConfig> config;
};

RemoteConfigSlot& remoteConfigSlot() {
  static auto* slot = new RemoteConfigSlot();
  return *slot;
}

LazyValue<RemoteConfig>& defaultRemoteConfigSlot() {
  static auto* slot = new LazyValue<RemoteConfig>();
  return *slot;
}

LazyValue<std::shared_ptr<MVKUIPreferences>>& defaultUIPreferencesSlot() {
  static auto* slot = new LazyValue<std::shared_ptr<MVKUIPreferences>>();
  return *slot;
}

// One mutex guards both the maker and the service it made, so installing a maker and making the
// service never interleave.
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

std::shared_ptr<const RemoteConfig> StaticStorage::remoteConfig() {
  RemoteConfigSlot& slot = remoteConfigSlot();
  const std::lock_guard lock(slot.mutex);
  // The first read with no configuration set copies the default into a snapshot; the default's own
  // lock is taken while this one is held.
  if (!slot.config) {
    slot.config = std::make_shared<const RemoteConfig>(defaultRemoteConfig());
  }
  return slot.config;
}

void StaticStorage::setRemoteConfig(RemoteConfig config) {
  // The snapshot is built before the lock is taken. Readers still holding the previous snapshot
  // keep it alive after the swap.
  auto replacement = std::make_shared<const RemoteConfig>(std::move(config));
  RemoteConfigSlot& slot = remoteConfigSlot();
  const std::lock_guard lock(slot.mutex);
  slot.config = std::move(replacement);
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
  return defaultRemoteConfigSlot().get([] {
    // The default leaves every optional field unset and every list empty, and opens links in the
    // browser.
    return RemoteConfig::make(std::nullopt, std::nullopt, std::nullopt, {}, MVKOpenInType::browser, std::nullopt,
                              std::nullopt, {}, std::nullopt, {}, {});
  });
}

const std::shared_ptr<MVKUIPreferences>& StaticStorage::defaultUIPreferences() {
  return defaultUIPreferencesSlot().get(
      [] { return platform::make<MVKUIPreferences>(std::nullopt, nullptr, nullptr, nullptr, nullptr, std::nullopt); });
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
    // With no maker installed, any first use stops the process, including the analytics call
    // inside setting a client id.
    if (!slot.maker) {
      platform::fatalError("The analytics service is needed before the SDK's composition installed its maker");
    }
    // The maker runs under the lock with the client id stored at that moment; once a service
    // exists, a later maker is never asked to make another.
    slot.service = slot.maker(clientId());
  }
  return slot.service;
}

void StaticStorage::resetForTesting() {
  clientId().reset();
  state().reset();
  nonce().reset();
  isPersonalized() = false;
  logUid().reset();
  {
    RemoteConfigSlot& slot = remoteConfigSlot();
    const std::lock_guard lock(slot.mutex);
    // Clearing the snapshot makes the next `remoteConfig` read copy the default again, which is
    // itself rebuilt after the next line.
    slot.config.reset();
  }
  defaultRemoteConfigSlot().reset();
  loginButtonSettings().reset();
  partnerProfileUrl().reset();
  userId().reset();
  defaultUIPreferencesSlot().reset();
  AnalyticsServiceSlot& slot = analyticsServiceSlot();
  const std::lock_guard lock(slot.mutex);
  // After a reset, `analyticsService` stops the process until a maker is installed again.
  slot.maker = nullptr;
  slot.service.reset();
}

}  // namespace morvik
