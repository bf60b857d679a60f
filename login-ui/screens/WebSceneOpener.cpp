#include "login-ui/screens/WebSceneOpener.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "platform/swift/StringDescribing.h"

namespace morvik {
namespace {

bool isWebViewEnabled(const FeatureToggles& toggles) {
  if (!toggles.isWebViewEnabledFlag) {
    diagnostic(StringTable::text(StringTable::Format::logsFeatureDisabledValue, {"MorvikIDWebView"}));
  }
  return toggles.isWebViewEnabledFlag;
}

bool isListed(const std::optional<std::vector<std::string>>& whiteList, const std::optional<std::string>& host) {
  return whiteList && host && std::ranges::find(*whiteList, *host) != whiteList->end();
}

}  // namespace

WebSceneOpener::WebSceneOpener(std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
                               std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                               std::shared_ptr<WebScenePresenter> presenter)
    : appMethodsWrapper_(std::move(appMethodsWrapper)),
      staticStorageService_(std::move(staticStorageService)),
      presenter_(std::move(presenter)) {}

bool WebSceneOpener::canOpenInWebView(const platform::URL& url, bool isSecure) const {
  if (!isSecure) {
    return true;
  }
  const RemoteConfig config = staticStorageService_->remoteConfig();
  const auto host = url.host();
  if (isWebViewEnabled(config.featureToggles) && isListed(config.hostsWhiteList, host)) {
    return true;
  }
  diagnostic(StringTable::notWhiteList(host ? *host : url.debugDescription(),
                                       config.hostsWhiteList ? platform::describing(*config.hostsWhiteList) : "nil"));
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
  presenter_->showScene(url, presenter, scene, isSecure, color, delegate);
}

}  // namespace morvik
