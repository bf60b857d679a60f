/*
 * Starts a partner's authorization from its MVKAuthRequest. auth picks the route: the request's
 * single-sign-on base, else the stand's web authorization page, else the app-to-app handler. The
 * URL routes save state and nonce to static storage, have the generator build the URL and refuse
 * clear-text web pages. They open the rest in a web scene or as an outside link. Each opening
 * sends a login-click event and saves its login type, and all collaborators come from the Services
 * bundle.
 */
#include "identity/authorization/AuthService.h"

#include <utility>
#include <vector>

#include "analytics/AnalyticsReporting.h"
#include "core/appearance/Palette.h"
#include "core/logging/Diagnostics.h"
#include "core/stands/Enviroment.h"
#include "core/url/URLSchemes.h"
#include "identity/authorization/WebAuthorizationPages.h"
#include "platform/foundation/url/URLComponents.h"

namespace morvik {
namespace {

// The deep link with "auth_type" and "logUid" after its own items; "logUid"
// has no value when no log identifier is set.
platform::URL appendingOutsideItems(const platform::URL& url, const std::optional<std::string>& logUid) {
  std::optional<platform::URLComponents> components = platform::URLComponents::fromString(url.absoluteString());
  if (!components) {
    return url;
  }
  std::vector<platform::URLQueryItem> items = components->queryItems().value_or(std::vector<platform::URLQueryItem>{});
  items.push_back({"auth_type", std::string(rawValue(LoginAuthType::app2app))});
  items.push_back({"logUid", logUid});
  components->setQueryItems(items);
  return components->url().value_or(url);
}

// The URL carries the client, state, nonce and PKCE challenge: never in
// clear text, to a page or to whatever application would take it.
bool isRefusedAsClearText(const platform::URL& url) {
  if (!isClearTextWebPage(url)) {
    return false;
  }
  diagnostic("🆔🔐❗️ An authorization URL in clear text is not opened: " + url.absoluteString());
  return true;
}

}  // namespace

AuthService::AuthService(Services services, std::shared_ptr<const MVKAuthRequest> request,
                         std::weak_ptr<platform::UIViewController> viewController)
    : services_(std::move(services)), request_(std::move(request)), viewController_(std::move(viewController)) {}

void AuthService::auth() {
  // A single-sign-on base takes precedence, and the stand is not consulted at all.
  if (const std::optional<std::string>& ssoBaseUrl = request_->ssoBaseUrl()) {
    openAuthUrlOnBase(*ssoBaseUrl);
    return;
  }
  authByStand();
}

void AuthService::authByStand() {
  // Here a stand with a web authorization page authorizes there; only a stand without one takes
  // the app-to-app route.
  if (const std::optional<std::string> page = standWebAuthorizationPage(Enviroment::shared().standType())) {
    openAuthUrlOnBase(*page);
    return;
  }
  // The handler is null when no view controller is alive or no factory was given; then only a
  // diagnostic is left.
  if (const std::shared_ptr<App2AppScenarioHandlerProtocol> handler = app2appScenarioHandler()) {
    handler->start();
  } else {
    diagnostic("🆔🏦❗️ The production route cannot start: no screen to present from or no app-to-app scenario");
  }
}

void AuthService::openAuthUrlOnBase(const std::string& base) {
  // State and nonce are stored before the URL is built, so they stay stored even when no URL can
  // be made and nothing opens.
  saveRequestParams(*request_);
  if (const std::optional<platform::URL> url = services_.authURLGenerator->makeAuthUrl(base)) {
    openAuthUrl(*url, viewController_.lock(), {});
  }
}

void AuthService::saveRequestParams(const MVKAuthRequest& request) {
  services_.staticStorageService->setState(request.state());
  services_.staticStorageService->setNonce(request.nonce());
}

void AuthService::openAuthUrl(const platform::URL& url,
                              const std::shared_ptr<platform::UIViewController>& viewController,
                              OpenCompletion completion) {
  // A refused URL still answers its completion, with false, so a caller that waits on it gets an
  // answer.
  if (isRefusedAsClearText(url)) {
    if (completion) {
      completion(false);
    }
    return;
  }
  // Example: an https URL containing the client's web authorization base counts as a web page. A
  // custom-scheme URL never does, even if it contains that base.
  const bool isWebPage =
      !isCustomScheme(url) &&
      url.absoluteString().find(clientWebAuthorizationBase(*services_.staticStorageService)) != std::string::npos;
  // Without a live view controller, even a web page goes through openInApp and is logged as
  // app2app.
  if (viewController && isWebPage) {
    openInWebView(LoginAuthType::app2web, url, viewController, std::move(completion));
  } else {
    openInApp(url, std::move(completion));
  }
}

void AuthService::openInWebView(LoginAuthType type, const platform::URL& url,
                                const std::shared_ptr<platform::UIViewController>& viewController,
                                OpenCompletion completion) {
  sendEvent(AnalyticsEvent::loginButtonClick, services_.analyticsParamsMaker->loginButtonClickParams(type));
  services_.userDefaultsService->saveLoginAuthType(type);
  const platform::URL page = services_.analyticsParamsMaker->webAuthQueryItems(url);
  const std::shared_ptr<platform::UIColor>& green = Palette::primaryGreen();
  if (services_.webSceneOpener->canOpenInWebView(page, true)) {
    services_.webSceneOpener->open(page, viewController, WebSceneType::modal, true, green, {});
  } else {
    services_.webSceneOpener->openInSafari(page, viewController, green);
  }
  // Completion reports true once the page is handed over, not once it loads.
  if (completion) {
    completion(true);
  }
}

void AuthService::openInApp(const platform::URL& url, OpenCompletion completion) {
  sendEvent(AnalyticsEvent::loginButtonClick,
            services_.analyticsParamsMaker->loginButtonClickParams(LoginAuthType::app2app));
  services_.userDefaultsService->saveLoginAuthType(LoginAuthType::app2app);
  const platform::URL deepLink = appendingOutsideItems(url, services_.staticStorageService->logUid());
  services_.appMethodsWrapper->openURL(
      deepLink, {}, [weakSelf = weak_from_this(), completion = std::move(completion)](bool success) {
        // The capture is weak. If the service is gone when openURL answers, the redirect event is
        // skipped, but the completion still runs with the outcome.
        if (const std::shared_ptr<AuthService> self = weakSelf.lock()) {
          self->sendEvent(AnalyticsEvent::authRedirect,
                          self->services_.analyticsParamsMaker->authRedirectParams(LoginAuthType::app2app, success));
        }
        if (completion) {
          completion(success);
        }
      });
}

bool AuthService::soleLoginWebPageAuth(const std::string& serviceRedirectUrl) {
  // With the feature toggle off, the regular auth route runs instead, and the call reports true
  // whatever that route does.
  if (!services_.staticStorageService->remoteConfig().featureToggles.isOIDC2AppEnabled()) {
    auth();
    return true;
  }
  saveRequestParams(*request_);
  const std::string base = standWebAuthorizationPage(Enviroment::shared().standType())
                               .value_or(clientWebAuthorizationBase(*services_.staticStorageService));
  const std::shared_ptr<platform::UIViewController> viewController = viewController_.lock();
  // State and nonce are already saved when a missing view controller makes this return false.
  if (!viewController) {
    return false;
  }
  const bool isVornInstalled = services_.vornChecker && services_.vornChecker->isVornInstalled();
  const std::optional<platform::URL> url =
      services_.authURLGenerator->makeSoleLoginUrl(base, serviceRedirectUrl, isVornInstalled);
  if (!url || isRefusedAsClearText(*url)) {
    return false;
  }
  openInWebView(LoginAuthType::oidc2app, *url, viewController, {});
  return true;
}

std::shared_ptr<VORNAuthMapperProtocol> AuthService::vornAuthMapper() {
  // Made on first use. While the factory is absent or returns null, each call tries again, and the
  // mapper gets only a weak reference to this service.
  if (!vornAuthMapper_ && services_.makeVornAuthMapper) {
    vornAuthMapper_ = services_.makeVornAuthMapper(weak_from_this());
  }
  return vornAuthMapper_;
}

std::shared_ptr<App2AppScenarioHandlerProtocol> AuthService::app2appScenarioHandler() {
  // The optional records that a make was attempted. A null handler is kept too, so later calls
  // return null without retrying, even if a view controller appears.
  if (!app2appScenarioHandler_) {
    const bool canMake = !viewController_.expired() && services_.makeApp2AppScenarioHandler;
    app2appScenarioHandler_ =
        canMake ? services_.makeApp2AppScenarioHandler(weak_from_this(), viewController_) : nullptr;
  }
  return *app2appScenarioHandler_;
}

void AuthService::sendEvent(AnalyticsEvent event, const AnalyticsParameters& parameters) const {
  reportAnalyticsEvent(*services_.staticStorageService, event, parameters);
}

}  // namespace morvik
