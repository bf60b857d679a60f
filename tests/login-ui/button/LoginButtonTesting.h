#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/configuration/RemoteConfig.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/keychain/KeychainWrapper.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "login-ui/button/MVKLoginButtonImplementation.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "platform/security/keychain/Keychain.h"
#include "tests/support/FixedAdvanceTextEngine.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik::testing {

// Hears that the button hid itself, and runs a probe at that moment.
class RecordingButtonObserver final : public MVKLoginButtonObserverProtocol {
public:
  void loginButtonWasHidden() override {
    ++calls;
    if (probe) {
      probe();
    }
  }

  int calls = 0;
  std::function<void()> probe;
};

// A partner's host on the IFT stand, whose server plays the identity server
// and the click-stream collector, on a device where another application of
// the same team may leave the user's masked name.
class LoginButtonHostTest : public StandNetworkTest {
protected:
  static constexpr const char* kClientId = "Partner-Client";

  LoginButtonHostTest() {
    platform::Keychain::setProcessEntitlements(entitlements("com.partner.app"));
    store->setClientId(kClientId);
  }

  // Today's configuration in the cache: a new button applies it at once.
  void cacheConfig(const RemoteConfig& config) const { userDefaults->saveRemoteConfig(config); }
  void cacheDefaultConfig() const { cacheConfig(StaticStorage::defaultRemoteConfig()); }

  // What the group's banking application writes for the button.
  void leaveMaskedName(const std::string& json) const {
    const platform::Keychain other(device.folder(), entitlements("com.partner.other"));
    other.updateOrAdd({{platform::kSecClass, platform::kSecClassGenericPassword},
                       {platform::kSecAttrAccessGroup, std::string(KeychainWrapper::keychainGroupEnding)},
                       {platform::kSecAttrService, std::string(SharedKeychainService::personalizedButtonDataKey)}},
                      {{platform::kSecValueData, platform::Data::fromString(json)}});
  }

  static platform::KeychainEntitlements entitlements(const std::string& ownGroup) {
    return {"", {ownGroup, std::string(KeychainWrapper::keychainGroupEnding)}};
  }

  ReportedAnalytics analytics{server()};
  std::shared_ptr<StaticStorageService> store = std::make_shared<StaticStorageService>();
  std::shared_ptr<UserDefaultsService> userDefaults =
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>());
};

// The same, with text measured by the fixed-advance engine: a character is
// half the font size wide.
class LoginButtonTest : public LoginButtonHostTest {
protected:
  ScopedTextEngine textEngine;
};

}  // namespace morvik::testing
