#pragma once

#include <memory>

#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "core/keychain/SharedKeychainServiceProtocol.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "identity/api/MVKUtilsProtocol.h"
#include "identity/main/MainManagerProtocol.h"
#include "identity/scenes/WebSceneOpenerProtocol.h"
#include "identity/sessions/SessionIdServiceProtocol.h"
#include "identity/tokens/AppTokenServiceProtocol.h"

namespace morvik {

// Where the subsystems meet: the process-wide services behind the partner's
// entry points, each made once, on first use, and shared by every holder:
// the main manager's settings store is the utilities' settings store, and so
// on. Made under thread-safe one-time initialisation (concurrent first
// callers wait for the one that makes it) and kept for the process.
class CompositionRoot {
public:
  // Gives the layers below what they make things with later: the settings
  // store the maker of the shared analytics service (a click-stream profile
  // with the client id of its first use, uploading through a network service
  // of its own), and login buttons their controllers' maker and the shared
  // keychain. Making the settings store does it.
  static void installMakers();
  // A network service of its own for one owner: each owner that loads by
  // itself (a cabinet's page, cell or widget, a login button) has one.
  static std::shared_ptr<NetworkService> makeNetworkService();
  static const std::shared_ptr<StaticStorageServiceProtocol>& staticStorageService();
  static const std::shared_ptr<NetworkServiceProtocol>& networkService();
  static const std::shared_ptr<MVKUtilsProtocol>& utils();
  // Over the standard user defaults.
  static const std::shared_ptr<UserDefaultsServiceProtocol>& userDefaultsService();
  // The app token, the session identifier and the personalised button's record.
  static const std::shared_ptr<SharedKeychainServiceProtocol>& sharedKeychainService();
  static const std::shared_ptr<WebSceneOpenerProtocol>& webSceneOpener();
  static const std::shared_ptr<AppTokenServiceProtocol>& appTokenService();
  // Registered for the application's return to the foreground when made.
  static const std::shared_ptr<SessionIdServiceProtocol>& sessionIdService();
  // Built from the services above; building it builds them.
  static const std::shared_ptr<MainManagerProtocol>& sharedMainManager();

  // For tests that run many cases in one process: forgets every service, so
  // the next use makes them anew, as in a fresh process. Main thread only,
  // with nothing of the SDK in flight.
  static void resetForTesting();
};

}  // namespace morvik
