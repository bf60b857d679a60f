#pragma once

#include <memory>

#include "core/settings/StaticStorageService.h"
#include "identity/authorization/AuthService.h"
#include "platform/uikit/UIViewController.h"
#include "tests/support/RecordingWebScenePresenter.h"

namespace morvik::testing {

// An authorization of a partner's request (scope "openid", state "state-1",
// nonce "nonce-1", redirect "org.partner://callback") from `screen`, over
// the real settings store, user defaults, URL generator and web-scene
// opener (showing pages through `presenter`), without banking-application
// detection or a production route: what a banking application is opened for.
std::shared_ptr<AuthService> makeTestAuthService(const std::shared_ptr<StaticStorageService>& store,
                                                 const std::shared_ptr<RecordingWebScenePresenter>& presenter,
                                                 const std::shared_ptr<platform::UIViewController>& screen);

}  // namespace morvik::testing
