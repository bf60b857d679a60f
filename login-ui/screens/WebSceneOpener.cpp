/*
 * Decides, for each URL and scene, whether a page shows in the in-app web module or in the
 * system's in-app browser, and passes the showing to the presenter it was given. `open` asks
 * `canOpenInWebView`, which reads a remote-configuration snapshot from the settings store. A
 * refused new panel or modal goes to `openInSafari`, and a refused existing panel goes through
 * `openBrowserScene`. Every path writes a diagnostic after handing the page over, except an
 * allowed modal.
 */
#include "login-ui/screens/WebSceneOpener.h"

#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "login-ui/screens/web/HostWhiteList.h"

namespace morvik {
namespace {

// Returns the flag unchanged; its only other effect is the log line written when the feature is
// off.
bool isWebViewEnabled(const FeatureToggles& toggles) {
  if (!toggles.isWebViewEnabledFlag) {
    diagnostic(StringTable::text(StringTable::Format::logsFeatureDisabledValue, {"MorvikIDWebView"}));
  }
  return toggles.isWebViewEnabledFlag;
}

}  // namespace

WebSceneOpener::WebSceneOpener(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                               std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                               std::shared_ptr<WebScenePresenter> presenter)
    : appMethodsWrapper_(std::move(appMethodsWrapper)),
      staticStorageService_(std::move(staticStorageService)),
      presenter_(std::move(presenter)) {}

bool WebSceneOpener::canOpenInWebView(const platform::URL& url, bool isSecure) const {
  // A page not marked secure skips both the toggle and the white list.
  if (!isSecure) {
    return true;
  }
  // The snapshot is read on each call rather than kept, so the check follows whatever
  // configuration the store holds at that moment.
  const std::shared_ptr<const RemoteConfig> config = staticStorageService_->remoteConfigSnapshot();
  // With the toggle off, the host is never checked and a listed host is refused too; both kinds of
  // refusal reach the same report.
  if (isWebViewEnabled(config->featureToggles) && isHostWhiteListed(url, config->hostsWhiteList)) {
    return true;
  }
  reportNotWhiteListed(url, config->hostsWhiteList);
  return false;
}

void WebSceneOpener::openInSafari(const platform::URL& url,
                                  const std::shared_ptr<platform::UIViewController>& presenter,
                                  const std::shared_ptr<platform::UIColor>& barTintColor) {
  presenter_->showInAppBrowser(url, presenter, barTintColor);
  diagnostic(StringTable::text(StringTable::Format::logsOpenWithSafariValue, {url.description()}));
}

void WebSceneOpener::open(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& presenter,
                          WebSceneType scene, bool isSecure, const std::shared_ptr<platform::UIColor>& color,
                          const std::weak_ptr<BaseWebViewControllerDelegate>& delegate) {
  // Example: an unlisted secure URL asked for as newPanel goes to openInSafari and returns. As
  // existingPanel it goes through the browser scene, so the panel is hidden. As browser it always
  // goes there, without any check.
  switch (scene) {
    case WebSceneType::newPanel:
    case WebSceneType::modal:
      if (!canOpenInWebView(url, isSecure)) {
        openInSafari(url, presenter, color);
        return;
      }
      break;
    case WebSceneType::existingPanel:
      if (!canOpenInWebView(url, isSecure)) {
        openBrowserScene(url, presenter, color);
        return;
      }
      break;
    case WebSceneType::browser:
      openBrowserScene(url, presenter, color);
      return;
  }
  // Only scenes that passed the check or skipped it reach this call; for modals the log line that
  // follows is left out.
  presenter_->showScene(url, presenter, scene, isSecure, color, delegate);
  if (scene != WebSceneType::modal) {
    diagnostic(StringTable::text(StringTable::Format::logsOpenWithWebViewValue, {url.description()}));
  }
}

void WebSceneOpener::openBrowserScene(const platform::URL& url,
                                      const std::shared_ptr<platform::UIViewController>& presenter,
                                      const std::shared_ptr<platform::UIColor>& color) {
  // The browser scene never carries the secure flag or the caller's delegate, whatever was asked
  // for.
  presenter_->showScene(url, presenter, WebSceneType::browser, false, color, {});
  diagnostic(StringTable::text(StringTable::Format::logsOpenWithSafariValue, {url.description()}));
}

}  // namespace morvik
