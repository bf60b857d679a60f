#pragma once

#include <memory>

#include "core/network/session/CertificatesServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "login-ui/screens/WebScenePresenter.h"
#include "panel/controller/SheetPanelController.h"
#include "panel/interaction/SheetPanelControllerDelegate.h"
#include "platform/safariservices/SFSafariViewController.h"

namespace morvik {

// The login interface's own showing of web pages: the system's in-app
// browser, and the in-app web module in a new bottom-sheet panel, in a
// panel already on screen, or presented modally. The browser scene shows
// the browser over the active key window's root view controller, on top of
// what it presents once any running presentation has ended, and moves a
// panel it was asked from out of sight.
//
// It keeps the panel it made last until the panel is removed, and is that
// panel's delegate and its page's close delegate, so the page's close
// button removes the panel. Made with make<>(); main thread only.
class WebScenes final : public platform::NSObject,
                        public WebScenePresenter,
                        public SheetPanelControllerDelegate,
                        public BaseWebViewControllerDelegate {
public:
  WebScenes(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
            std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
            std::shared_ptr<CertificatesServiceProtocol> certificatesService);

  const std::shared_ptr<SheetPanelController>& sheetPanelVC() const { return sheetPanelVC_; }

  void showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& barTintColor) override;
  void showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                 WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                 const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) override;

  void sheetPanelDidRemove(SheetPanelHost& panel) override;
  void webViewControllerDidClose() override;

private:
  void presentInPanel(SheetPanelController& panel, const platform::URL& url, bool isSecure,
                      const std::shared_ptr<platform::UIColor>& color, bool useAuthWebView,
                      const std::weak_ptr<BaseWebViewControllerDelegate>& delegate);
  void showBrowserScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                        const std::shared_ptr<platform::UIColor>& color);
  // The browser for a web page, handed to a presenter that wants it; nil
  // for any other URL.
  static std::shared_ptr<platform::SFSafariViewController> makeBrowser(
      const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
      const std::shared_ptr<platform::UIColor>& barTintColor);

  const std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper_;
  const std::shared_ptr<StaticStorageServiceProtocol> staticStorageService_;
  const std::shared_ptr<CertificatesServiceProtocol> certificatesService_;
  std::shared_ptr<SheetPanelController> sheetPanelVC_;
};

}  // namespace morvik
