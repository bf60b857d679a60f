#include "login-ui/button/LoginButtonServices.h"

#include <utility>

namespace morvik {
namespace {

// Leaked on purpose, like every process-wide value of the SDK.
LoginButtonServices& installedServices() {
  static auto* services = new LoginButtonServices();
  return *services;
}

}  // namespace

void LoginButtonServices::install(LoginButtonServices services) { installedServices() = std::move(services); }

const LoginButtonServices& LoginButtonServices::installed() { return installedServices(); }

void LoginButtonServices::resetForTesting() { installedServices() = {}; }

}  // namespace morvik
