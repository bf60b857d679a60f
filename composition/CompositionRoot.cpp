#include "composition/CompositionRoot.h"

#include "analytics/AnalyticsNetwork.h"
#include "analytics/AnalyticsService.h"
#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/AuthServiceAssembler.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/keychain/KeychainWrapper.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/api/MVKUtils.h"
#include "identity/main/MainManager.h"
#include "identity/sessions/SessionIdService.h"
#include "identity/sessions/TimerUtils.h"
#include "identity/tokens/AppTokenService.h"
#include "login-ui/screens/InstalledWebScenePresenter.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "trailmetrics/TrailProfile.h"

// Every instance is leaked on purpose: no destructor may run while a worker
// thread of the network layer still reaches it at exit.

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

void CompositionRoot::installAnalyticsService() { StaticStorage::setAnalyticsServiceMaker(makeAnalyticsService); }

const std::shared_ptr<StaticStorageServiceProtocol>& CompositionRoot::staticStorageService() {
  static const auto* instance = [] {
    installAnalyticsService();
    return new std::shared_ptr<StaticStorageServiceProtocol>(std::make_shared<StaticStorageService>());
  }();
  return *instance;
}

const std::shared_ptr<NetworkServiceProtocol>& CompositionRoot::networkService() {
  static const auto* instance = new std::shared_ptr<NetworkServiceProtocol>(std::make_shared<NetworkService>(
      NetworkService::makeDefaultUserDefaultsService(), std::make_shared<StaticStorageService>(),
      NetworkClient::make()));
  return *instance;
}

const std::shared_ptr<MVKUtilsProtocol>& CompositionRoot::utils() {
  static const auto* instance =
      new std::shared_ptr<MVKUtilsProtocol>(platform::make<MVKUtils>(staticStorageService()));
  return *instance;
}

const std::shared_ptr<UserDefaultsServiceProtocol>& CompositionRoot::userDefaultsService() {
  static const auto* instance = new std::shared_ptr<UserDefaultsServiceProtocol>(
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>()));
  return *instance;
}

const std::shared_ptr<SharedKeychainServiceProtocol>& CompositionRoot::sharedKeychainService() {
  static const auto* instance = new std::shared_ptr<SharedKeychainServiceProtocol>(
      std::make_shared<SharedKeychainService>(std::make_shared<KeychainWrapper>()));
  return *instance;
}

const std::shared_ptr<WebSceneOpenerProtocol>& CompositionRoot::webSceneOpener() {
  static const auto* instance = new std::shared_ptr<WebSceneOpenerProtocol>(std::make_shared<WebSceneOpener>(
      std::make_shared<AppMethodsWrapper>(), staticStorageService(), std::make_shared<InstalledWebScenePresenter>()));
  return *instance;
}

const std::shared_ptr<AppTokenServiceProtocol>& CompositionRoot::appTokenService() {
  static const auto* instance = new std::shared_ptr<AppTokenServiceProtocol>(
      std::make_shared<AppTokenService>(sharedKeychainService(), networkService(), staticStorageService(),
                                        userDefaultsService(), webSceneOpener()));
  return *instance;
}

const std::shared_ptr<SessionIdServiceProtocol>& CompositionRoot::sessionIdService() {
  static const auto* instance = new std::shared_ptr<SessionIdServiceProtocol>(SessionIdService::make(
      sharedKeychainService(), networkService(), std::make_shared<TimerUtils>(), staticStorageService()));
  return *instance;
}

const std::shared_ptr<MainManagerProtocol>& CompositionRoot::sharedMainManager() {
  static const auto* instance = new std::shared_ptr<MainManagerProtocol>(std::make_shared<MainManager>(MainManager::Services{
      .staticStorageService = staticStorageService(),
      .utils = utils(),
      .appTokenService = appTokenService(),
      .networkService = networkService(),
      .sessionIdService = sessionIdService(),
      .userDefaultsService = userDefaultsService(),
      .analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble(),
      .makeAuthService = &AuthServiceAssembler::assemble,
  }));
  return *instance;
}

}  // namespace morvik
