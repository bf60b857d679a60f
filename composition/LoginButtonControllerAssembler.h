#pragma once

#include <memory>

#include "login-ui/button/LoginButtonControllerProtocol.h"
#include "login-ui/button/MVKLoginButton.h"
#include "login-ui/button/MVKLoginButtonObserverProtocol.h"

namespace morvik {

// Builds the controller of a login button made by `withType`: over a
// network service of its own, the shared analytics service and settings
// store, an analytics parameter maker and a new log identifier generator,
// with the button's settings; the button and the observer held weakly.
// Stateless; main thread only.
class LoginButtonControllerAssembler {
public:
  static std::shared_ptr<LoginButtonControllerProtocol> assemble(
      const std::shared_ptr<MVKLoginButton>& button, std::weak_ptr<MVKLoginButtonObserverProtocol> observer);
};

}  // namespace morvik
