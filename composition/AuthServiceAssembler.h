#pragma once

#include <memory>

#include "identity/api/MVKAuthRequest.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Builds the authorization service of one request, each with its own
// settings-store view, platform wrappers, URL generator, web-scene opener
// (showing pages through the installed web-scene presenter) and user-defaults
// service over the standard user defaults; its production route is the
// app-to-app scenario of the login interface. The view controller is held
// weakly. Stateless; main thread only.
class AuthServiceAssembler {
public:
  static std::shared_ptr<AuthServiceProtocol> assemble(std::shared_ptr<const MVKAuthRequest> request,
                                                       std::weak_ptr<platform::UIViewController> viewController);
};

}  // namespace morvik
