/*
 * Holds the process-wide instances in lazily created function-local statics: each accessor builds
 * its object on the first call and returns the same shared pointer afterwards. The main manager is
 * built from the other accessors, so the first call to sharedMainManager also creates the store,
 * the utilities, the network service and the user defaults.
 */
#include "identity/main/CompositionRoot.h"

#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageService.h"
#include "identity/api/MVKUtils.h"
#include "identity/main/MainManager.h"
#include "platform/foundation/defaults/UserDefaults.h"

// Every instance is leaked on purpose: no destructor may run while a worker
// thread of the network layer still reaches it at exit.

namespace morvik {

const std::shared_ptr<StaticStorageServiceProtocol>& CompositionRoot::staticStorageService() {
  static const auto* instance =
      new std::shared_ptr<StaticStorageServiceProtocol>(std::make_shared<StaticStorageService>());
  return *instance;
}

const std::shared_ptr<NetworkServiceProtocol>& CompositionRoot::networkService() {
  static const auto* instance = new std::shared_ptr<NetworkServiceProtocol>(std::make_shared<NetworkService>(
      NetworkService::makeDefaultUserDefaultsService(), std::make_shared<StaticStorageService>(),
      NetworkClient::make()));
  return *instance;
}

const std::shared_ptr<MVKUtilsProtocol>& CompositionRoot::utils() {
  // The utilities read callbacks through the same store that authorizations write their state and
  // nonce into.
  static const auto* instance =
      new std::shared_ptr<MVKUtilsProtocol>(platform::make<MVKUtils>(staticStorageService()));
  return *instance;
}

const std::shared_ptr<UserDefaultsServiceProtocol>& CompositionRoot::userDefaultsService() {
  static const auto* instance = new std::shared_ptr<UserDefaultsServiceProtocol>(
      std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>()));
  return *instance;
}

const std::shared_ptr<MainManagerProtocol>& CompositionRoot::sharedMainManager() {
  // No app-token or session-id service is given, so MainManager skips deleting and saving tokens
  // and refreshing the session.
  static const auto* instance = new std::shared_ptr<MainManagerProtocol>(std::make_shared<MainManager>(MainManager::Services{
      .staticStorageService = staticStorageService(),
      .utils = utils(),
      .appTokenService = nullptr,
      .networkService = networkService(),
      .sessionIdService = nullptr,
      .userDefaultsService = userDefaultsService(),
  }));
  return *instance;
}

}  // namespace morvik
