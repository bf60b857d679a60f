#include "composition/MVKManagerC.h"

#include "composition/MVKManager.h"
#include "core/logging/Diagnostics.h"
#include "platform/uikit/UIFont.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

using morvik::MVKAuthRequest;

std::optional<std::string> optionalText(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

void refuse(std::string_view function, std::string_view reason) {
  morvik::diagnostic("🆔⚙️❌ " + std::string(function) + " refused: " + std::string(reason));
}

std::shared_ptr<platform::UIColor> color(const MVKColor* color) {
  return color != nullptr ? platform::UIColor::withRed(color->red, color->green, color->blue, color->alpha) : nullptr;
}

// The font table asks its custom fonts for the sizes it needs, so the size
// given here does not matter.
std::shared_ptr<platform::UIFont> font(const char* postScriptName) {
  constexpr platform::CGFloat anySize = 17;
  return postScriptName != nullptr ? platform::UIFont::withName(postScriptName, anySize) : nullptr;
}

std::shared_ptr<const morvik::MVKUIPreferences> preferences(const MVKUIPreferencesValues* values) {
  if (values == nullptr) {
    return nullptr;
  }
  return platform::make<morvik::MVKUIPreferences>(
      optionalText(values->appName), color(values->themeColorLight), color(values->themeColorDark),
      font(values->semiboldFontName), font(values->mediumFontName),
      values->isShowErrorOnMain != nullptr ? std::optional<bool>(*values->isShowErrorOnMain) : std::nullopt);
}

// Nil when a required member is missing.
std::shared_ptr<const MVKAuthRequest> request(const MVKAuthRequestValues* values) {
  if (values == nullptr || values->scope == nullptr || values->state == nullptr || values->nonce == nullptr ||
      values->redirectUri == nullptr) {
    return nullptr;
  }
  return platform::make<MVKAuthRequest>(values->scope, values->state, values->nonce, values->redirectUri,
                                        optionalText(values->ssoBaseUrl), optionalText(values->codeChallenge),
                                        optionalText(values->codeChallengeMethod), optionalText(values->loginHint));
}

std::shared_ptr<platform::UIViewController> viewController(MVKViewController* viewController) {
  return viewController != nullptr ? platform::sharedFrom(reinterpret_cast<platform::UIViewController*>(viewController))
                                   : nullptr;
}

// Texts that are NULL only while the completion runs.
const char* cText(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

extern "C" {

void MVKManager_initMorvikIDWithClientId_standType_appName_partnerProfileUrl_themeColorLight_themeColorDark(
    const char* clientId, int standType, const char* appName, const char* partnerProfileUrl,
    const MVKColor* themeColorLight, const MVKColor* themeColorDark) {
  const std::optional<morvik::MVKStandType> stand = morvik::MVKStandTypeFromRawValue(standType);
  if (!stand) {
    refuse(__func__, "no stand " + std::to_string(standType));
  } else if (clientId == nullptr || appName == nullptr) {
    refuse(__func__, "the client id and the application name are required");
  } else {
    morvik::MVKManager::initMorvikID(clientId, *stand, appName, optionalText(partnerProfileUrl), color(themeColorLight),
                                     color(themeColorDark));
  }
}

void MVKManager_initMorvikIDWithClientId_standType_profileUrl_uiPreferences(
    const char* clientId, int standType, const char* profileUrl, const MVKUIPreferencesValues* uiPreferences) {
  const std::optional<morvik::MVKStandType> stand = morvik::MVKStandTypeFromRawValue(standType);
  if (!stand) {
    refuse(__func__, "no stand " + std::to_string(standType));
  } else if (clientId == nullptr) {
    refuse(__func__, "the client id is required");
  } else {
    morvik::MVKManager::initMorvikID(clientId, *stand, optionalText(profileUrl), preferences(uiPreferences));
  }
}

void MVKManager_authWithMorvikId_viewController(const MVKAuthRequestValues* request,
                                                MVKViewController* viewController) {
  if (std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request)) {
    morvik::MVKManager::auth(std::move(authRequest), ::viewController(viewController));
  } else {
    refuse(__func__, "the request lacks scope, state, nonce or redirect URI");
  }
}

void MVKManager_autoAuthWithRequest_completion(const MVKAuthRequestValues* request, MVKAutoAuthCompletion completion,
                                               void* context) {
  std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request);
  if (!authRequest) {
    refuse(__func__, "the request lacks scope, state, nonce or redirect URI");
    return;
  }
  morvik::MVKManager::autoAuth(std::move(authRequest), [completion, context](bool applicationOpened) {
    if (completion != nullptr) {
      completion(applicationOpened, context);
    }
  });
}

bool MVKManager_soleLoginWebPageAuthWithMorvikIdRequest_svcRedirectUrlString_viewController(
    const MVKAuthRequestValues* request, const char* svcRedirectUrlString, MVKViewController* viewController) {
  std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request);
  if (!authRequest || svcRedirectUrlString == nullptr) {
    refuse(__func__, "the request or the service redirect URL is missing");
    return false;
  }
  return morvik::MVKManager::soleLoginWebPageAuth(std::move(authRequest), svcRedirectUrlString,
                                                  ::viewController(viewController));
}

void MVKManager_setClientID(const char* clientId) {
  if (clientId != nullptr) {
    morvik::MVKManager::setClientID(clientId);
  } else {
    refuse(__func__, "the client id is required");
  }
}

void MVKManager_setUserID(const char* userId) {
  if (userId != nullptr) {
    morvik::MVKManager::setUserID(userId);
  } else {
    refuse(__func__, "the user id is required");
  }
}

void MVKManager_getResponseFrom_completion(const char* url, MVKAuthResponseCompletion completion, void* context) {
  const std::optional<platform::URL> callback = url != nullptr ? platform::URL::fromString(url) : std::nullopt;
  if (!callback) {
    refuse(__func__, "not a URL");
    return;
  }
  morvik::MVKManager::getResponseFrom(*callback, [completion, context](const auto& response) {
    if (completion == nullptr) {
      return;
    }
    const MVKAuthResponseValues values{
        .isSuccess = response->isSuccess(),
        .nonce = response->nonce().c_str(),
        .state = cText(response->state()),
        .authCode = cText(response->authCode()),
        .appToken = cText(response->appToken()),
        .error = cText(response->error()),
    };
    completion(&values, context);
  });
}

void MVKManager_startSession(const char* sessionId) {
  if (sessionId != nullptr) {
    morvik::MVKManager::startSession(sessionId);
  } else {
    refuse(__func__, "the session id is required");
  }
}

void MVKManager_logoutSession(void) { morvik::MVKManager::logoutSession(); }

void MVKManager_sendOtherAuthWithServiceName_result_userAuthorizationType(const char* serviceName, int result,
                                                                         int userAuthorizationType) {
  const std::optional<morvik::MVKResult> loginResult = morvik::MVKResultFromRawValue(result);
  const std::optional<morvik::MVKUserAuthorizationType> userType =
      morvik::MVKUserAuthorizationTypeFromRawValue(userAuthorizationType);
  if (serviceName == nullptr || !loginResult || !userType) {
    refuse(__func__, "no service name, or a result or user type outside its cases");
    return;
  }
  morvik::MVKManager::sendOtherAuth(serviceName, *loginResult, *userType);
}

void MVKManager_sendOtherAuthWithService_result_userAuthorizationType(int service, int result,
                                                                     int userAuthorizationType) {
  const std::optional<morvik::MVKAuthServiceType> provider = morvik::MVKAuthServiceTypeFromRawValue(service);
  const std::optional<morvik::MVKResult> loginResult = morvik::MVKResultFromRawValue(result);
  const std::optional<morvik::MVKUserAuthorizationType> userType =
      morvik::MVKUserAuthorizationTypeFromRawValue(userAuthorizationType);
  if (!provider || !loginResult || !userType) {
    refuse(__func__, "a service, result or user type outside its cases");
    return;
  }
  morvik::MVKManager::sendOtherAuth(*provider, *loginResult, *userType);
}

}  // extern "C"
