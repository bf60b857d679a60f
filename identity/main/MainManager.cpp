/*
 * Runs the SDK's top-level flows on the services handed to it. Initialisation loads the remote
 * configuration and the client settings. Each authorization entry point replaces the held
 * authorization service through startAuthorization and then delegates to it; startAuthorization
 * must run first because it sets authService_. A callback URL is parsed by the utilities, may save
 * an app token, reaches the partner's completion and is reported to analytics.
 */
#include "identity/main/MainManager.h"

#include <utility>

#include "analytics/AnalyticsReporting.h"
#include "core/keychain/AppTokenDataModel.h"
#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "core/stands/Enviroment.h"
#include "identity/callback/CallbackParser.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/UTF8.h"
#include "platform/foundation/json/JSONEncoder.h"

namespace morvik {
MainManager::MainManager(Services services) : services_(std::move(services)) {}

void MainManager::initMorvikID(const std::string& clientId, MVKStandType standType,
                               const std::optional<std::string>& profileUrl,
                               const std::shared_ptr<const MVKUIPreferences>& uiPreferences) {
  Enviroment::shared().setStandType(standType);
  // With a cached configuration no request is made. Without one the fetch runs asynchronously, so
  // the store may have no configuration yet when this method returns.
  if (std::optional<RemoteConfig> cached = services_.userDefaultsService->loadRemoteConfig()) {
    services_.staticStorageService->setRemoteConfig(*cached);
    logRemoteConfigFromCache(cached);
  } else {
    diagnostic(StringTable::text(StringTable::Plain::logsRemoteConfigFromCacheIsEmpty));
    services_.networkService->fetchRemoteConfig([](platform::Result<RemoteConfig, NetworkRequestError> result) {
      if (result) {
        logRemoteConfigFromCache(result.value());
      }
    });
  }
  if (services_.sessionIdService) {
    services_.sessionIdService->refreshSessionIfTimeExpired();
  }
  services_.staticStorageService->setClientId(clientId);
  services_.staticStorageService->setPartnerProfileUrl(profileUrl);
  services_.staticStorageService->uiPreferences()->mergeWith(uiPreferences);
}

void MainManager::logRemoteConfigFromCache(const std::optional<RemoteConfig>& config) {
  if (!config) {
    return;
  }
  const auto encoded = platform::JSONEncoder().encode(*config);
  const bool isText = encoded && platform::isValidUTF8(encoded.value().stringView());
  // A failed encoding, or output that is not valid UTF-8, logs as "None".
  const std::string text = isText ? std::string(encoded.value().stringView()) : "None";
  diagnostic(StringTable::text(StringTable::Format::logsRemoteConfigFromCacheValue, {text}));
}

void MainManager::startAuthorization(std::shared_ptr<const MVKAuthRequest> request,
                                     const std::shared_ptr<platform::UIViewController>& viewController) {
  // Checked before request is moved into the new service. A scope such as "openid mapp_sso" asks
  // for an app token, but the flag is set only when the remote feature toggle also allows tokens.
  const bool wantsAppToken = request->scope().find("mapp_sso") != std::string::npos;
  authService_ = services_.makeAuthService(std::move(request), viewController);
  if (services_.appTokenService) {
    // Every new authorization discards any app token saved before, whether or not it asks for one.
    services_.appTokenService->deleteAppToken();
  }
  if (wantsAppToken && services_.staticStorageService->remoteConfig().featureToggles.isAppTokenEnabled()) {
    services_.userDefaultsService->setAppTokenHasCalled(true);
  }
}

void MainManager::auth(std::shared_ptr<const MVKAuthRequest> request,
                       const std::shared_ptr<platform::UIViewController>& viewController) {
  startAuthorization(std::move(request), viewController);
  authService_->auth();
}

void MainManager::autoAuth(std::shared_ptr<const MVKAuthRequest> request, AutoAuthCompletion completion) {
  // Started without a view controller. The request is copied, not moved, because it is used again
  // below.
  startAuthorization(request, nullptr);
  // auth() is not called on this route, so the state and nonce are stored here for the callback
  // check.
  authService_->saveRequestParams(*request);
  const std::shared_ptr<VORNPresenceCheckerProtocol>& checker = authService_->vornChecker();
  const std::shared_ptr<VORNAuthMapperProtocol> mapper = authService_->vornAuthMapper();
  // With either one absent, the completion, if given, gets false synchronously.
  if (!checker || !mapper) {
    diagnostic("🆔🏦❗️ No banking application can be opened here");
    if (completion) {
      completion(false);
    }
    return;
  }
  mapper->authorize(checker->autoAuthVorn(), std::move(completion));
}

bool MainManager::soleLoginWebPageAuth(std::shared_ptr<const MVKAuthRequest> request,
                                       const std::string& svcRedirectUrlString,
                                       const std::shared_ptr<platform::UIViewController>& viewController) {
  startAuthorization(std::move(request), viewController);
  return authService_->soleLoginWebPageAuth(svcRedirectUrlString);
}

void MainManager::getResponseFrom(const platform::URL& url, const ResponseCompletion& completion) {
  const std::shared_ptr<MVKAuthResponse> response = services_.utils->getResponse(url);
  // A nil response ends here: no token is saved, the completion is not called and nothing is
  // reported.
  if (!response) {
    return;
  }
  if (const std::optional<std::string> appToken = appTokenToSave(*response)) {
    saveAppToken(*appToken);
  }
  if (completion) {
    completion(response);
  }
  reportAnalyticsEvent(*services_.staticStorageService, AnalyticsEvent::loginAuthResult,
                       services_.analyticsParamsMaker->authResultParams(*response));
}

void MainManager::saveAppToken(const std::string& appToken) {
  if (!services_.appTokenService) {
    return;
  }
  // The authorization type recorded when the URL was opened is stored with the token as its raw
  // value; if none was recorded, none is stored.
  const std::optional<LoginAuthType> authType = services_.userDefaultsService->loginAuthType();
  services_.appTokenService->saveAppToken(AppTokenDataModel{
      .appToken = appToken,
      .state = std::nullopt,
      .authCode = std::nullopt,
      .dateOfRecieving = platform::Date().timeIntervalSinceReferenceDate(),
      .authType = authType ? std::optional<std::string>(rawValue(*authType)) : std::nullopt,
  });
}

}  // namespace morvik
