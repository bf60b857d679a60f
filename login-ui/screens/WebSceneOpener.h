#pragma once

#include <memory>

#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/scenes/WebSceneOpenerProtocol.h"
#include "login-ui/screens/WebScenePresenter.h"

namespace morvik {

// The identity core's one web-scene opener. It answers the white-list check
// from the settings store's remote configuration, decides for each scene
// whether the page may show in the app (a page that may not goes to the
// system's in-app browser; from an existing panel through the browser
// scene), logs what it opens, and hands the showing to its presenter: the
// login interface's `WebScenes`, or a host's own. It keeps the wrapper and the settings store for the web module
// it opens. Holds its three parts strongly, none of them nil; main thread
// only.
class WebSceneOpener final : public WebSceneOpenerProtocol {
public:
  WebSceneOpener(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                 std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                 std::shared_ptr<WebScenePresenter> presenter);

  const std::shared_ptr<AppMethodsWrapperProtocol>& appMethodsWrapper() const { return appMethodsWrapper_; }
  const std::shared_ptr<StaticStorageServiceProtocol>& staticStorageService() const { return staticStorageService_; }

  // Without the check: true. With it: the web-view toggle (which logs when
  // off) and an exact, case-sensitive match of the URL's host in the white
  // list; a refusal logs the host (or the URL) and the list.
  bool canOpenInWebView(const platform::URL& url, bool isSecure) const override;
  void openInSafari(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                    const std::shared_ptr<platform::UIColor>& barTintColor) override;
  void open(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter, WebSceneType scene,
            bool isSecure, const std::shared_ptr<platform::UIColor>& color,
            const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override;

private:
  // The in-app browser over the active key window, the given panel hidden.
  void openBrowserScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& color);

  std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper_;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  std::shared_ptr<WebScenePresenter> presenter_;
};

}  // namespace morvik
