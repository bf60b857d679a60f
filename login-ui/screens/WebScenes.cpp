/*
 * Builds and shows the pages the opener sends. It uses the system browser through `makeBrowser`,
 * or a web-module controller from `BaseWebViewAssembler` placed in a sheet panel or a full-screen
 * navigation controller. A new panel comes from `makeWebSheetPanel` with this object as its
 * delegate and as its page's delegate, and is kept in `sheetPanelVC_`. The page's close then
 * reaches `webViewControllerDidClose`, which removes the panel, and the panel's
 * `sheetPanelDidRemove` clears the field and detaches it from its parent. Only the newest new
 * panel is tracked.
 */
#include "login-ui/screens/WebScenes.h"

#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/url/URLSchemes.h"
#include "kit/PresentOnTop.h"
#include "login-ui/screens/MVKSafariViewControllerDelegate.h"
#include "login-ui/screens/WebSheetPanel.h"
#include "login-ui/screens/web/BaseWebViewAssembler.h"
#include "panel/views/SurfaceView.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/scroll/UIScrollView.h"

namespace morvik {

WebScenes::WebScenes(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                     std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                     std::shared_ptr<CertificatesServiceProtocol> certificatesService)
    : appMethodsWrapper_(std::move(appMethodsWrapper)),
      staticStorageService_(std::move(staticStorageService)),
      certificatesService_(std::move(certificatesService)) {}

void WebScenes::showInAppBrowser(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                                 const std::shared_ptr<platform::UIColor>& barTintColor) {
  // A nil browser (a custom scheme) leaves the presenter untouched; the diagnostic has already
  // been written.
  if (const auto browser = makeBrowser(url, presenter, barTintColor)) {
    presenter->show(browser, nullptr);
  }
}

std::shared_ptr<platform::SFSafariViewController> WebScenes::makeBrowser(
    const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
    const std::shared_ptr<platform::UIColor>& barTintColor) {
  // The browser takes only web pages (the platform raises for any other).
  if (isCustomScheme(url)) {
    diagnostic("🆔🦘❗️ The in-app browser opens only http and https pages; not shown: " + url.absoluteString());
    return nullptr;
  }
  const auto browser = platform::make<platform::SFSafariViewController>(url);
  browser->setPreferredBarTintColor(barTintColor);
  // Only a presenter that adopts the delegate protocol is linked to the browser; any other
  // presenter just presents it.
  if (const auto wantsBrowser = std::dynamic_pointer_cast<MVKSafariViewControllerDelegate>(presenter)) {
    browser->setDelegate(wantsBrowser);
    wantsBrowser->setSafariViewController(browser);
  }
  return browser;
}

void WebScenes::showScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                          WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                          const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) {
  switch (scene) {
    case WebSceneType::newPanel: {
      // The field is overwritten here, so an earlier panel still on screen is no longer tracked,
      // and sheetPanelDidRemove will ignore it because it no longer matches.
      sheetPanelVC_ = makeWebSheetPanel(std::shared_ptr<SheetPanelControllerDelegate>(platform::sharedFrom(this)));
      // For a new panel the caller's delegate is ignored, and useAuthWebView is false.
      presentInPanel(*sheetPanelVC_, url, isSecure, color, false,
                     std::shared_ptr<BaseWebViewControllerDelegate>(platform::sharedFrom(this)));
      sheetPanelVC_->addPanelToParent(presenter, 0, true);
      return;
    }
    case WebSceneType::existingPanel:
      // For this scene the presenter must itself be the panel; anything else is logged and the
      // page is dropped.
      if (const auto panel = std::dynamic_pointer_cast<SheetPanelController>(presenter)) {
        presentInPanel(*panel, url, isSecure, color, false, delegate);
      } else {
        diagnostic("🆔🌐❗️ A page for an existing panel came without one; not shown: " + url.absoluteString());
      }
      return;
    case WebSceneType::modal: {
      // The modal is the only scene assembled with useAuthWebView true, and it keeps the caller's
      // delegate.
      const auto controller = BaseWebViewAssembler::assemble(url, appMethodsWrapper_, staticStorageService_,
                                                             certificatesService_, isSecure, color, true);
      controller->setDelegate(delegate);
      const auto navigation = platform::make<platform::UINavigationController>(controller);
      navigation->setModalPresentationStyle(platform::UIModalPresentationStyle::fullScreen);
      presenter->present(navigation, true, nullptr);
      return;
    }
    case WebSceneType::browser:
      showBrowserScene(url, presenter, color);
      return;
  }
}

void WebScenes::showBrowserScene(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                                 const std::shared_ptr<platform::UIColor>& color) {
  // A panel hidden below would take the browser down with it: the browser
  // goes over the whole window instead, above whatever the application
  // presents there.
  if (const auto root = activeRootViewController()) {
    // The browser is made for the root, so a root that adopts the delegate protocol receives it,
    // not the presenter that asked.
    if (const auto browser = makeBrowser(url, root, color)) {
      presentOnTop(root, browser, true);
    }
  } else {
    diagnostic("🆔🦘❗️ No active key window to show the in-app browser over; not shown: " +
               url.absoluteString());
  }
  // The asking panel is hidden whether or not the browser could be shown.
  if (const auto panel = std::dynamic_pointer_cast<SheetPanelController>(presenter)) {
    panel->hide(false);
  }
}

void WebScenes::presentInPanel(SheetPanelController& panel, const platform::URL& url, bool isSecure,
                               const std::shared_ptr<platform::UIColor>& color, bool useAuthWebView,
                               const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) {
  const auto controller = BaseWebViewAssembler::assemble(url, appMethodsWrapper_, staticStorageService_,
                                                         certificatesService_, isSecure, color, useAuthWebView);
  controller->setDelegate(delegate);
  const auto navigation = platform::make<platform::UINavigationController>(controller);
  panel.trackScrollView(controller->contentView()->webView()->scrollView());
  panel.setContentViewController(navigation);
  // The grabber is hidden for every page placed in a panel, whether the panel is new or existing.
  panel.surfaceView()->grabberHandle()->setHidden(true);
}

void WebScenes::sheetPanelDidRemove(SheetPanelHost& panel) {
  // The callback carries only a SheetPanelHost, so the tracked panel is compared by address
  // through that base; removal of any other panel leaves the field alone.
  if (sheetPanelVC_ && static_cast<SheetPanelHost*>(sheetPanelVC_.get()) == &panel) {
    // The field is cleared before the parent removal, so any call made during that removal finds
    // no tracked panel.
    const auto removed = std::exchange(sheetPanelVC_, nullptr);
    removed->removePanelFromParent(false);
  }
}

void WebScenes::webViewControllerDidClose() {
  // With no tracked panel (a page in an existing panel or a modal), the close does nothing here.
  if (sheetPanelVC_) {
    sheetPanelVC_->remove();
  }
}

}  // namespace morvik
