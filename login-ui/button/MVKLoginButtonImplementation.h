#pragma once

#include <memory>

#include "login-ui/button/LoginButtonControllerProtocol.h"
#include "login-ui/button/LoginButtonSettings.h"
#include "login-ui/button/MVKLoginButton.h"

namespace morvik {

// What the button keeps out of the header partners include.
struct MVKLoginButton::Implementation {
  // The look, the same object its controller holds.
  std::shared_ptr<LoginButtonSettings> settings;
  // None for a button made plainly, without `withType`.
  std::shared_ptr<LoginButtonControllerProtocol> controller;
};

}  // namespace morvik
