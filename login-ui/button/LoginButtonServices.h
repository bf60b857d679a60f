#pragma once

#include <functional>
#include <memory>

#include "core/keychain/SharedKeychainServiceProtocol.h"
#include "login-ui/button/LoginButtonControllerProtocol.h"
#include "login-ui/button/MVKLoginButtonObserverProtocol.h"

namespace morvik {

class MVKLoginButton;

// What login buttons take from the SDK's composition, which installs it
// when the SDK is first used: the maker of the controller of a button made
// by `MVKLoginButton::withType`, and the shared keychain a personalised
// title is read from. Main thread only.
struct LoginButtonServices {
  using ControllerMaker = std::function<std::shared_ptr<LoginButtonControllerProtocol>(
      const std::shared_ptr<MVKLoginButton>& button, std::weak_ptr<MVKLoginButtonObserverProtocol> observer)>;
  using KeychainGetter = std::function<std::shared_ptr<SharedKeychainServiceProtocol>()>;

  ControllerMaker makeController;
  KeychainGetter sharedKeychain;

  // Replaces what an earlier installation gave.
  static void install(LoginButtonServices services);
  // Both empty until installed.
  static const LoginButtonServices& installed();
  // For tests that run many cases in one process: nothing installed.
  static void resetForTesting();
};

}  // namespace morvik
