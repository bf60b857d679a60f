/*
 * Keeps one lazily made instance of each process-wide service in a slot that is never freed. Each
 * slot's maker pulls its dependencies through the CompositionRoot accessors, so the first call to
 * sharedMainManager builds the whole graph in dependency order. Making the settings store first
 * installs the makers used by analytics, image loading and login buttons. makeNetworkService,
 * unlike the accessors, builds a new service on every call.
 */
#include "composition/CompositionRoot.h"

#include "analytics/AnalyticsNetwork.h"
#include "analytics/AnalyticsService.h"
#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/AuthServiceAssembler.h"
#include "composition/LoginButtonControllerAssembler.h"
#include "composition/SharedInstance.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/keychain/KeychainWrapper.h"
#include "core/keychain/SharedKeychainService.h"
#include "core/network/NetworkService.h"
#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorage.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/api/MVKUtils.h"
#include "identity/callback/CallbackReader.h"
#include "identity/main/MainManager.h"
#include "identity/sessions/SessionIdService.h"
#include "identity/sessions/TimerUtils.h"
#include "identity/tokens/AppTokenService.h"
#include "kit/SharedImageLoading.h"
#include "login-ui/button/LoginButtonServices.h"
#include "login-ui/screens/InstalledWebScenePresenter.h"
#include "login-ui/screens/PartnerSsoSheetPanel.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "login-ui/screens/WebScenes.h"
#include "platform/foundation/defaults/UserDefaults.h"
#include "trailmetrics/TrailProfile.h"

// The slots are leaked on purpose: no destructor may run while a worker
// thread of the network layer still reaches a service at exit.

namespace morvik {
namespace {

// The analytics service uploads through a network service made just for it, not the shared one in
// networkServiceSlot.
std::shared_ptr<AnalyticsServiceProtocol> makeAnalyticsService(const std::optional<std::string>& clientId) {
  auto profile =
      std::make_shared<trailmetrics::TrailProfile>(trailmetrics::TrailProfile::Attributes{.userLoginId = clientId});
  return std::make_shared<AnalyticsService>(std::make_shared<AnalyticsNetwork>(CompositionRoot::makeNetworkService()),
                                            std::move(profile));
}

SharedInstance<StaticStorageServiceProtocol>& staticStorageServiceSlot() {
  static auto* slot =
      new SharedInstance<StaticStorageServiceProtocol>([]() -> std::shared_ptr<StaticStorageServiceProtocol> {
        CompositionRoot::installMakers();
        return std::make_shared<StaticStorageService>();
      });
  return *slot;
}

SharedInstance<NetworkServiceProtocol>& networkServiceSlot() {
  static auto* slot = new SharedInstance<NetworkServiceProtocol>(
      []() -> std::shared_ptr<NetworkServiceProtocol> { return CompositionRoot::makeNetworkService(); });
  return *slot;
}

SharedInstance<MVKUtilsProtocol>& utilsSlot() {
  static auto* slot = new SharedInstance<MVKUtilsProtocol>([]() -> std::shared_ptr<MVKUtilsProtocol> {
    // The callback reader works on the shared settings store, not a store of its own.
    return platform::make<MVKUtils>(std::make_shared<CallbackReader>(CompositionRoot::staticStorageService()));
  });
  return *slot;
}

SharedInstance<UserDefaultsServiceProtocol>& userDefaultsServiceSlot() {
  static auto* slot =
      new SharedInstance<UserDefaultsServiceProtocol>([]() -> std::shared_ptr<UserDefaultsServiceProtocol> {
        return std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(),
                                                     std::make_shared<DateProvider>());
      });
  return *slot;
}

SharedInstance<SharedKeychainServiceProtocol>& sharedKeychainServiceSlot() {
  static auto* slot =
      new SharedInstance<SharedKeychainServiceProtocol>([]() -> std::shared_ptr<SharedKeychainServiceProtocol> {
        return std::make_shared<SharedKeychainService>(std::make_shared<KeychainWrapper>());
      });
  return *slot;
}

SharedInstance<WebSceneOpenerProtocol>& webSceneOpenerSlot() {
  static auto* slot = new SharedInstance<WebSceneOpenerProtocol>([]() -> std::shared_ptr<WebSceneOpenerProtocol> {
    const auto wrapper = std::make_shared<AppMethodsWrapper>();
    // One wrapper serves both the opener and its web scenes. Both store lookups return the same
    // shared instance.
    return std::make_shared<WebSceneOpener>(
        wrapper, CompositionRoot::staticStorageService(),
        std::make_shared<InstalledWebScenePresenter>(platform::make<WebScenes>(
            wrapper, CompositionRoot::staticStorageService(), std::make_shared<CertificatesService>())));
  });
  return *slot;
}

SharedInstance<AppTokenServiceProtocol>& appTokenServiceSlot() {
  static auto* slot = new SharedInstance<AppTokenServiceProtocol>([]() -> std::shared_ptr<AppTokenServiceProtocol> {
    // Getting this service first makes the keychain, network, store, defaults and opener services
    // if they do not exist yet. The partner sheet is passed in as a plain function pointer.
    return std::make_shared<AppTokenService>(CompositionRoot::sharedKeychainService(),
                                             CompositionRoot::networkService(), CompositionRoot::staticStorageService(),
                                             CompositionRoot::userDefaultsService(), CompositionRoot::webSceneOpener(),
                                             &PartnerSsoSheetPanel::make);
  });
  return *slot;
}

SharedInstance<SessionIdServiceProtocol>& sessionIdServiceSlot() {
  static auto* slot = new SharedInstance<SessionIdServiceProtocol>([]() -> std::shared_ptr<SessionIdServiceProtocol> {
    // This one is built through SessionIdService::make rather than make_shared.
    return SessionIdService::make(CompositionRoot::sharedKeychainService(), CompositionRoot::networkService(),
                                  std::make_shared<TimerUtils>(), CompositionRoot::staticStorageService());
  });
  return *slot;
}

SharedInstance<MainManagerProtocol>& sharedMainManagerSlot() {
  static auto* slot = new SharedInstance<MainManagerProtocol>([]() -> std::shared_ptr<MainManagerProtocol> {
    // The main manager gets a parameter maker of its own rather than a shared one. It also gets
    // AuthServiceAssembler::assemble, so it can build a fresh auth service for each request.
    return std::make_shared<MainManager>(MainManager::Services{
        .staticStorageService = CompositionRoot::staticStorageService(),
        .utils = CompositionRoot::utils(),
        .appTokenService = CompositionRoot::appTokenService(),
        .networkService = CompositionRoot::networkService(),
        .sessionIdService = CompositionRoot::sessionIdService(),
        .userDefaultsService = CompositionRoot::userDefaultsService(),
        .analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble(),
        .makeAuthService = &AuthServiceAssembler::assemble,
    });
  });
  return *slot;
}

}  // namespace

void CompositionRoot::installMakers() {
  StaticStorage::setAnalyticsServiceMaker(makeAnalyticsService);
  SharedImageLoading::installServiceMaker(&CompositionRoot::makeNetworkService);
  // The keychain is handed over as a lambda, so its slot is touched only when a button actually
  // asks for it.
  LoginButtonServices::install({
      .makeController = &LoginButtonControllerAssembler::assemble,
      .sharedKeychain = [] { return CompositionRoot::sharedKeychainService(); },
  });
}

std::shared_ptr<NetworkService> CompositionRoot::makeNetworkService() {
  // Every call yields a new service with a new settings-store view; none of them comes from a
  // slot.
  return std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                          std::make_shared<StaticStorageService>(), NetworkClient::make());
}

const std::shared_ptr<StaticStorageServiceProtocol>& CompositionRoot::staticStorageService() {
  // Returns a reference to the pointer held in the slot, making the service on first call.
  return staticStorageServiceSlot().get();
}

const std::shared_ptr<NetworkServiceProtocol>& CompositionRoot::networkService() { return networkServiceSlot().get(); }

const std::shared_ptr<MVKUtilsProtocol>& CompositionRoot::utils() { return utilsSlot().get(); }

const std::shared_ptr<UserDefaultsServiceProtocol>& CompositionRoot::userDefaultsService() {
  return userDefaultsServiceSlot().get();
}

const std::shared_ptr<SharedKeychainServiceProtocol>& CompositionRoot::sharedKeychainService() {
  return sharedKeychainServiceSlot().get();
}

const std::shared_ptr<WebSceneOpenerProtocol>& CompositionRoot::webSceneOpener() { return webSceneOpenerSlot().get(); }

const std::shared_ptr<AppTokenServiceProtocol>& CompositionRoot::appTokenService() {
  return appTokenServiceSlot().get();
}

const std::shared_ptr<SessionIdServiceProtocol>& CompositionRoot::sessionIdService() {
  return sessionIdServiceSlot().get();
}

const std::shared_ptr<MainManagerProtocol>& CompositionRoot::sharedMainManager() {
  return sharedMainManagerSlot().get();
}

// The order runs dependents before their dependencies: the main manager first, the settings store
// last. After this, the next store made installs the makers again.
void CompositionRoot::resetForTesting() {
  sharedMainManagerSlot().forget();
  sessionIdServiceSlot().forget();
  appTokenServiceSlot().forget();
  webSceneOpenerSlot().forget();
  sharedKeychainServiceSlot().forget();
  userDefaultsServiceSlot().forget();
  utilsSlot().forget();
  networkServiceSlot().forget();
  staticStorageServiceSlot().forget();
}

}  // namespace morvik
