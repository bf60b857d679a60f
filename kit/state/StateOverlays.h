#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Lays a spinner or the error placeholder over a screen and takes it away
// again. The host is the controller's view, or a panel controller's surface
// (showing puts the panel in fit-to-bounds mode, hiding back in static
// mode), or, over the window, the key window of the active scene (the
// controller's view when there is none): showing and hiding look up the
// same host. A host holds at most one of
// each: showing again keeps the one there. A blocking overlay dims the
// screen and lets touches through to it; a non-blocking one is an undimmed
// cover that takes the touches itself. Main thread only.
void showLoadingView(platform::UIViewController& controller, std::shared_ptr<platform::UIColor> color, bool overWindow,
                     bool blocking);
void hideLoadingView(platform::UIViewController& controller, bool overWindow);
void showCatErrorView(platform::UIViewController& controller, bool compact, std::function<void()> reloadAction,
                      bool overWindow, bool blocking);
void hideCatErrorView(platform::UIViewController& controller, bool overWindow);

}  // namespace morvik
