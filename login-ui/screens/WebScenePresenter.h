#pragma once

#include <memory>

#include "core/api/Export.h"
#include "identity/scenes/BaseWebViewControllerDelegate.h"
#include "identity/scenes/WebSceneType.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Puts web pages on screen for the web-scene opener: the system's in-app
// browser and the web module's scenes. The opener decides and logs; the
// presenter shows. Called on the main thread.
class MORVIK_EXPORT WebScenePresenter {
public:
  virtual ~WebScenePresenter() = default;

  // Shows the in-app browser for the URL from the view controller, its bars
  // tinted with the colour, and hands the browser to a view controller that
  // wants to be its delegate.
  virtual void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                                const std::shared_ptr<platform::UIColor>& barTintColor) = 0;

  // Shows the URL in the scene; the arguments are those of
  // WebSceneOpenerProtocol::open.
  virtual void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                         WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                         const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) = 0;
};

}  // namespace morvik
