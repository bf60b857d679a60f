#pragma once

#include <memory>
#include <optional>

#include "core/defaults/DateProviderProtocol.h"
#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/defaults/UserDefaults.h"

namespace morvik {

// The SDK's keys and formats in one user-defaults domain (the standard one
// in the SDK). The remote configuration is cached as the JSON of a
// StoredEntity and counts only on the calendar day it was stored, in the
// device's current calendar and time zone; the stored date and "now" both
// come from the date provider.
// Thread-safe as its user defaults are; shares the defaults and the date
// provider it is given.
class UserDefaultsService final : public UserDefaultsServiceProtocol {
public:
  UserDefaultsService(std::shared_ptr<platform::UserDefaults> userDefaults,
                      std::shared_ptr<const DateProviderProtocol> dateProvider);

  void saveRemoteConfig(const RemoteConfig& config) override;
  std::optional<RemoteConfig> loadRemoteConfig() const override;
  void saveLoginAuthType(LoginAuthType type) override;
  std::optional<LoginAuthType> loginAuthType() const override;
  void setAppTokenHasCalled(bool hasCalled) override;
  bool appTokenHasCalled() const override;

  // Whether the date falls on the provider's current day in the current
  // calendar; nil when the calendar cannot place either day.
  std::optional<bool> isSameDay(const platform::Date& date) const;

private:
  std::shared_ptr<platform::UserDefaults> userDefaults_;
  std::shared_ptr<const DateProviderProtocol> dateProvider_;
};

}  // namespace morvik
