/*
 * Serves as the static front door of the SDK: each call forwards to the shared main manager,
 * building the service graph on the first call of any kind. Enumeration arguments are checked
 * against their raw-value tables first, and a value outside its cases is refused through
 * refuseCall and goes no further. Calls that need the session or app-token service do nothing when
 * the manager has none, or return or report serviceNotAvailable if they have a result.
 */
#include "composition/MVKManager.h"

#include <string>
#include <utility>

#include "analytics/AnalyticsReporting.h"
#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/CompositionRoot.h"
#include "identity/api/CallRefusal.h"

namespace morvik {
namespace {

// Every forwarding call goes through here, so whichever MVKManager call comes first makes the main
// manager and the services it needs.
MainManagerProtocol& main() { return *CompositionRoot::sharedMainManager(); }

// This same error stands for an absent app-token service in every call that returns one.
MVKError appTokensUnavailable() { return MVKError(MVKErrorType::serviceNotAvailable); }

// Enumeration values can arrive outside their cases (a cast integer, a C host).
bool isKnown(MVKResult result) { return MVKResultFromRawValue(static_cast<int>(result)).has_value(); }
// The raw value is round-tripped through its table. For example, a type cast from an integer that
// matches no case gives nullopt, and the check fails.
bool isKnown(MVKUserAuthorizationType type) {
  return MVKUserAuthorizationTypeFromRawValue(static_cast<int>(type)).has_value();
}

}  // namespace

// A convenience form: it builds the UI preferences from the app name and the two theme colours,
// leaves the last three settings empty, and passes on to the full form.
void MVKManager::initMorvikID(const std::string& clientId, MVKStandType standType, const std::string& appName,
                              const std::optional<std::string>& partnerProfileUrl,
                              std::shared_ptr<platform::UIColor> themeColorLight,
                              std::shared_ptr<platform::UIColor> themeColorDark) {
  initMorvikID(clientId, standType, partnerProfileUrl,
               platform::make<MVKUIPreferences>(appName, std::move(themeColorLight), std::move(themeColorDark), nullptr,
                                                nullptr, std::nullopt));
}

void MVKManager::initMorvikID(const std::string& clientId, MVKStandType standType,
                              const std::optional<std::string>& profileUrl,
                              const std::shared_ptr<const MVKUIPreferences>& uiPreferences) {
  // The refusal names the raw number, e.g. "no stand 7" for a value cast from 7 that has no case.
  if (!MVKStandTypeFromRawValue(static_cast<int>(standType))) {
    refuseCall(__func__, "no stand " + std::to_string(static_cast<int>(standType)));
    return;
  }
  main().initMorvikID(clientId, standType, profileUrl, uiPreferences);
}

void MVKManager::auth(std::shared_ptr<const MVKAuthRequest> request,
                      const std::shared_ptr<platform::UIViewController>& viewController) {
  main().auth(std::move(request), viewController);
}

void MVKManager::autoAuth(std::shared_ptr<const MVKAuthRequest> request, std::function<void(bool)> completion) {
  main().autoAuth(std::move(request), std::move(completion));
}

bool MVKManager::soleLoginWebPageAuth(std::shared_ptr<const MVKAuthRequest> request,
                                      const std::string& svcRedirectUrlString,
                                      const std::shared_ptr<platform::UIViewController>& viewController) {
  return main().soleLoginWebPageAuth(std::move(request), svcRedirectUrlString, viewController);
}

// Writes straight into the manager's settings store, with no check of the id.
void MVKManager::setClientID(const std::string& clientId) { main().staticStorageService()->setClientId(clientId); }

void MVKManager::setUserID(const std::string& userId) { main().staticStorageService()->setUserId(userId); }

void MVKManager::getResponseFrom(const platform::URL& url,
                                 const std::function<void(const std::shared_ptr<MVKAuthResponse>&)>& completion) {
  main().getResponseFrom(url, completion);
}

void MVKManager::startSession(const std::string& sessionId) {
  // Without a session service the call is dropped silently.
  if (const auto& sessions = main().sessionIdService()) {
    sessions->startSession(sessionId);
  }
}

void MVKManager::logoutSession() {
  if (const auto& sessions = main().sessionIdService()) {
    sessions->logoutSession();
  }
}

platform::Result<bool, MVKError> MVKManager::checkAppTokenIsValid() {
  if (const auto& appTokens = main().appTokenService()) {
    return appTokens->checkAppTokenIsValid();
  }
  return platform::Result<bool, MVKError>::failure(appTokensUnavailable());
}

void MVKManager::refreshAppToken(
    std::shared_ptr<const MVKAppTokenRequest> request,
    std::function<void(platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>)> completion) {
  // With no service, the completion is called at once with the failure, and only if it is
  // non-empty.
  if (const auto& appTokens = main().appTokenService()) {
    appTokens->refreshAppToken(std::move(request), std::move(completion));
  } else if (completion) {
    completion(platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>::failure(appTokensUnavailable()));
  }
}

void MVKManager::deleteAppToken() {
  if (const auto& appTokens = main().appTokenService()) {
    appTokens->deleteAppToken();
  }
}

std::optional<MVKError> MVKManager::goToPartnerSSO(const std::string& partnerWebLink,
                                                   const std::optional<std::string>& partnerClientId,
                                                   std::shared_ptr<platform::UIColor> partnerColor,
                                                   std::optional<MVKOpenInType> openIn) {
  if (const auto& appTokens = main().appTokenService()) {
    return appTokens->goToPartnerSSO(partnerWebLink, partnerClientId, partnerColor, openIn);
  }
  return appTokensUnavailable();
}

void MVKManager::sendOtherAuth(const std::string& serviceName, MVKResult result,
                               MVKUserAuthorizationType userAuthorizationType) {
  // The name is not checked; only the two enumerations are.
  if (!isKnown(result) || !isKnown(userAuthorizationType)) {
    refuseCall(__func__, "a result or user type outside its cases");
    return;
  }
  const std::shared_ptr<StaticStorageServiceProtocol>& store = main().staticStorageService();
  // A new parameter maker is assembled for each report, and the event is sent through the
  // manager's settings store.
  reportAnalyticsEvent(
      *store, AnalyticsEvent::otherAuthorization,
      AnalyticsParamsMakerAssembler::assemble()->otherAuthorizationParams(serviceName, result, userAuthorizationType));
}

void MVKManager::sendOtherAuth(MVKAuthServiceType service, MVKResult result,
                               MVKUserAuthorizationType userAuthorizationType) {
  // The provider is checked here, then mapped to its name. The string form then checks the result
  // and the user type.
  if (!MVKAuthServiceTypeFromRawValue(static_cast<int>(service))) {
    refuseCall(__func__, "no provider " + std::to_string(static_cast<int>(service)));
    return;
  }
  sendOtherAuth(std::string(serviceName(service)), result, userAuthorizationType);
}

}  // namespace morvik
