#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/configuration/RemoteConfig.h"
#include "core/defaults/UserDefaultsServiceProtocol.h"
#include "core/network/NetworkServiceProtocol.h"
#include "identity/api/MVKUtilsProtocol.h"
#include "identity/authorization/AuthServiceProtocol.h"
#include "identity/main/MainManagerProtocol.h"
#include "platform/uikit/UIViewController.h"

namespace morvik {

// Configures the SDK, starts every authorization with a fresh authorization
// service and answers the callback.
// - Configuration sets the stand, takes the remote configuration from the
//   same-day cache or starts a fetch (it does not wait for it), refreshes an
//   expired session, stores the client id and profile link, and merges the
//   partner's preferences into the shared ones.
// - An authorization replaces the previous service, deletes the stored app
//   token, and sets the app-token flag when the scope asks for "mapp_sso"
//   and the remote configuration allows app tokens.
// - The callback is parsed against the stored state and nonce, which the
//   parser clears before the partner's completion runs; an app token is kept
//   only from a successful response.
// Made once by the composition root; holds its services strongly.
// Main thread only.
class MainManager final : public MainManagerProtocol {
public:
  // Builds the authorization service of one request; the view controller is held weakly.
  using AuthServiceMaker = std::function<std::shared_ptr<AuthServiceProtocol>(
      std::shared_ptr<const MVKAuthRequest> request, std::weak_ptr<platform::UIViewController> viewController)>;

  struct Services {
    std::shared_ptr<StaticStorageServiceProtocol> staticStorageService;
    std::shared_ptr<MVKUtilsProtocol> utils;
    std::shared_ptr<AppTokenServiceProtocol> appTokenService;
    std::shared_ptr<NetworkServiceProtocol> networkService;
    std::shared_ptr<SessionIdServiceProtocol> sessionIdService;
    std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService;
    // The parameters of the callback's result event.
    std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker;
    AuthServiceMaker makeAuthService;
  };

  explicit MainManager(Services services);

  void initMorvikID(const std::string& clientId, MVKStandType standType, const std::optional<std::string>& profileUrl,
                    const std::shared_ptr<const MVKUIPreferences>& uiPreferences) override;
  void auth(std::shared_ptr<const MVKAuthRequest> request,
            const std::shared_ptr<platform::UIViewController>& viewController) override;
  void autoAuth(std::shared_ptr<const MVKAuthRequest> request, AutoAuthCompletion completion) override;
  bool soleLoginWebPageAuth(std::shared_ptr<const MVKAuthRequest> request, const std::string& svcRedirectUrlString,
                            const std::shared_ptr<platform::UIViewController>& viewController) override;
  void getResponseFrom(const platform::URL& url, const ResponseCompletion& completion) override;

  const std::shared_ptr<StaticStorageServiceProtocol>& staticStorageService() const override {
    return services_.staticStorageService;
  }
  const std::shared_ptr<AppTokenServiceProtocol>& appTokenService() const override { return services_.appTokenService; }
  const std::shared_ptr<SessionIdServiceProtocol>& sessionIdService() const override {
    return services_.sessionIdService;
  }
  const std::shared_ptr<MVKUtilsProtocol>& utils() const { return services_.utils; }
  const std::shared_ptr<NetworkServiceProtocol>& networkService() const { return services_.networkService; }
  const std::shared_ptr<UserDefaultsServiceProtocol>& userDefaultsService() const {
    return services_.userDefaultsService;
  }
  // The authorization in progress; nil before the first.
  const std::shared_ptr<AuthServiceProtocol>& authService() const { return authService_; }

  // Composes the diagnostic that shows a configuration as JSON ("None" when
  // it does not encode); nothing without one.
  static void logRemoteConfigFromCache(const std::optional<RemoteConfig>& config);

private:
  // What every authorization does first.
  void startAuthorization(std::shared_ptr<const MVKAuthRequest> request,
                          const std::shared_ptr<platform::UIViewController>& viewController);
  void saveAppToken(const std::string& appToken);

  Services services_;
  std::shared_ptr<AuthServiceProtocol> authService_;
};

}  // namespace morvik
