#pragma once

#include <memory>

#include "identity/scenes/BaseWebViewControllerDelegate.h"
#include "identity/scenes/WebSceneType.h"
#include "platform/foundation/url/URL.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Opens web pages for the identity core: decides whether a page may show in
// the in-app web module and opens it there or in the system's in-app
// browser. Main thread only.
class WebSceneOpenerProtocol {
public:
  virtual ~WebSceneOpenerProtocol() = default;

  // Whether the URL may open in the in-app web module. Without the check
  // always; with it only when the remote configuration's web-view toggle is
  // on and the URL's host is exactly one of its white-listed hosts.
  virtual bool canOpenInWebView(const platform::URL& url, bool isSecure) const = 0;

  // Shows the system's in-app browser for the URL from the view controller,
  // its bars tinted with the colour.
  virtual void openInSafari(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                            const std::shared_ptr<platform::UIColor>& barTintColor) = 0;

  // Opens the URL in the scene from the view controller (for an existing
  // panel, the panel itself). `isSecure` turns on the white-list check before
  // an in-app scene and the web module's secure mode; the colour tints the
  // page's navigation; the delegate hears when the page closes itself.
  virtual void open(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                    WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                    const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) = 0;
};

}  // namespace morvik
