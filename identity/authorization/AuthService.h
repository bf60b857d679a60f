#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/defaults/LoginAuthType.h"
#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/app2app/App2AppScenarioHandlerProtocol.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/scenes/WebSceneOpenerProtocol.h"

namespace morvik {

// Carries one authorization from the partner's request to the opened URL.
// The route: a request's single-sign-on base URL; else the page of a test
// stand; else, on production, the app-to-app scenario. Every route stores
// the request's state and nonce before it builds its URL. An http(s) URL of
// the client's web-authorization base opens in the in-app web module (web
// view allowed and host white-listed) or in the system's in-app browser;
// every other URL, a custom-scheme deep link always, opens outside with the
// authorization type and log identifier appended. Each opening records the
// authorization type in user defaults and reports the click; a web page
// also gets the analytics items (log identifier, device family,
// personalisation, banking application) after its own. An http URL (in any
// letter case) is never opened: it would carry the state and the PKCE
// challenge in clear text.
//
// The state and nonce live in the settings store's memory only: a callback
// that arrives after the process was restarted finds no state and fails
// with "invalid_state".
//
// Made by AuthServiceAssembler, held by the main manager until the next
// authorization; what it makes on first use (the banking-application opener,
// the production scenario) refers back to it weakly. It never keeps the view
// controller alive. Main thread only.
class AuthService final : public AuthServiceProtocol, public std::enable_shared_from_this<AuthService> {
public:
  using App2AppScenarioHandlerFactory = std::function<std::shared_ptr<App2AppScenarioHandlerProtocol>(
      std::weak_ptr<AuthServiceProtocol> authService, std::weak_ptr<platform::UIViewController> viewController)>;

  // What the service works with. The banking-application checker and the
  // two factories may be empty: banking applications then count as absent
  // and cannot be opened, and the production route opens nothing.
  struct Services {
    std::shared_ptr<StaticStorageServiceProtocol> staticStorageService;
    std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService;
    std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker;
    std::shared_ptr<WebSceneOpenerProtocol> webSceneOpener;
    std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper;
    std::shared_ptr<AuthURLGeneratorProtocol> authURLGenerator;
    std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker;
    VornAuthMapperFactory makeVornAuthMapper;
    App2AppScenarioHandlerFactory makeApp2AppScenarioHandler;
  };

  AuthService(Services services, std::shared_ptr<const MVKAuthRequest> request,
              std::weak_ptr<platform::UIViewController> viewController);

  void auth() override;
  void saveRequestParams(const MVKAuthRequest& request) override;
  void openAuthUrl(const platform::URL& url, const std::shared_ptr<platform::UIViewController>& viewController,
                   OpenCompletion completion) override;
  bool soleLoginWebPageAuth(const std::string& serviceRedirectUrl) override;

  const std::shared_ptr<const MVKAuthRequest>& request() const override { return request_; }
  const std::shared_ptr<AuthURLGeneratorProtocol>& authURLGenerator() const override {
    return services_.authURLGenerator;
  }
  std::shared_ptr<platform::UIViewController> viewController() const override { return viewController_.lock(); }
  const std::shared_ptr<VORNPresenceCheckerProtocol>& vornChecker() const override { return services_.vornChecker; }
  std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper() override;

private:
  void authByStand();
  // Stores the state and nonce, then opens the URL made on the base, if any.
  void openAuthUrlOnBase(const std::string& base);
  void openInWebView(LoginAuthType type, const platform::URL& url,
                     const std::shared_ptr<platform::UIViewController>& viewController, OpenCompletion completion);
  void openInApp(const platform::URL& url, OpenCompletion completion);
  void sendEvent(AnalyticsEvent event, const AnalyticsParameters& parameters) const;
  // Decided once: nil when the view controller was gone at the first use.
  std::shared_ptr<App2AppScenarioHandlerProtocol> app2appScenarioHandler();

  Services services_;
  std::shared_ptr<const MVKAuthRequest> request_;
  std::weak_ptr<platform::UIViewController> viewController_;
  std::shared_ptr<VORNAuthMapperProtocol> vornAuthMapper_;
  std::optional<std::shared_ptr<App2AppScenarioHandlerProtocol>> app2appScenarioHandler_;
};

}  // namespace morvik
