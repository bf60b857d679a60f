/*
 * Turns C arguments into the C++ values of MVKManager and forwards each call to its static
 * operation of the same selector. Helpers in the anonymous namespace map NULL to nullopt or
 * nullptr and build preferences, requests and view controllers from the C structures. Each
 * exported function first checks its required pointers; on a missing one it passes its own name
 * and a reason to refuseCall and returns without forwarding. Enumeration integers are cast
 * unchecked, since the C++ side refuses values outside their cases. Response texts handed to a C
 * completion point into the C++ response and are valid only while that completion runs.
 */
#include "composition/MVKManagerC.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "composition/MVKManager.h"
#include "identity/api/CallRefusal.h"
#include "platform/foundation/url/URLComponents.h"
#include "platform/uikit/UIFont.h"

namespace {

using morvik::MVKAuthRequest;
using morvik::refuseCall;

// NULL becomes nullopt, so "not given" stays apart from any text; any other pointer is copied up
// to its first NUL.
std::optional<std::string> optionalText(const char* text) {
  return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

// Components are passed as given, with no clamping here; a NULL colour gives nullptr, which the
// preferences read as the default.
std::shared_ptr<platform::UIColor> color(const MVKColor* color) {
  return color != nullptr ? platform::UIColor::withRed(color->red, color->green, color->blue, color->alpha) : nullptr;
}

// The font table asks its custom fonts for the sizes it needs, so the size
// given here does not matter.
std::shared_ptr<platform::UIFont> font(const char* postScriptName) {
  constexpr platform::CGFloat anySize = 17;
  return postScriptName != nullptr ? platform::UIFont::withName(postScriptName, anySize) : nullptr;
}

// NULL yields nullptr, which the second initMorvikID takes as "keep the shared look as it is".
std::shared_ptr<const morvik::MVKUIPreferences> preferences(const MVKUIPreferencesValues* values) {
  if (values == nullptr) {
    return nullptr;
  }
  // The flag arrives as a pointer so NULL can mean "not set" apart from false; the bool pointed at
  // is copied.
  return platform::make<morvik::MVKUIPreferences>(
      optionalText(values->appName), color(values->themeColorLight), color(values->themeColorDark),
      font(values->semiboldFontName), font(values->mediumFontName),
      values->isShowErrorOnMain != nullptr ? std::optional<bool>(*values->isShowErrorOnMain) : std::nullopt);
}

// Nil when a required member is missing.
std::shared_ptr<const MVKAuthRequest> request(const MVKAuthRequestValues* values) {
  // Only scope, state, nonce and redirectUri are checked; each optional member that is NULL
  // becomes nullopt.
  if (values == nullptr || values->scope == nullptr || values->state == nullptr || values->nonce == nullptr ||
      values->redirectUri == nullptr) {
    return nullptr;
  }
  return platform::make<MVKAuthRequest>(values->scope, values->state, values->nonce, values->redirectUri,
                                        optionalText(values->ssoBaseUrl), optionalText(values->codeChallenge),
                                        optionalText(values->codeChallengeMethod), optionalText(values->loginHint));
}

// The opaque handle is cast back to the UIViewController it is the address of; sharedFrom needs
// that object to be owned by a std::shared_ptr already, as the header requires.
std::shared_ptr<platform::UIViewController> viewController(MVKViewController* viewController) {
  return viewController != nullptr ? platform::sharedFrom(reinterpret_cast<platform::UIViewController*>(viewController))
                                   : nullptr;
}

// A C text ends at its first NUL: a callback item holding one would reach the
// host cut short ("code=c%00forged" as "c"), so such a callback is not read.
bool holdsNul(const platform::URL& callback) {
  // A URL with no query gives nullopt items, read here as an empty list, so it holds no NUL and is
  // not refused.
  const std::vector<platform::URLQueryItem> items =
      platform::URLComponents::fromURL(callback, true).queryItems().value_or(std::vector<platform::URLQueryItem>{});
  return std::ranges::any_of(items, [](const platform::URLQueryItem& item) {
    // Names and values are both searched; an item with no value is judged by its name alone. A
    // name "a%00b" holds NUL at index 1, so find does not return npos.
    return item.name.find('\0') != std::string::npos || (item.value && item.value->find('\0') != std::string::npos);
  });
}

// Texts that are NULL only while the completion runs.
const char* cText(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

extern "C" {

// Both clientId and appName are required. standType is cast as it stands; a value outside the
// cases, such as 7, reaches initMorvikID, which refuses it.
void MVKManager_initMorvikIDWithClientId_standType_appName_partnerProfileUrl_themeColorLight_themeColorDark(
    const char* clientId, int standType, const char* appName, const char* partnerProfileUrl,
    const MVKColor* themeColorLight, const MVKColor* themeColorDark) {
  if (clientId == nullptr || appName == nullptr) {
    refuseCall(__func__, "the client id and the application name are required");
    return;
  }
  morvik::MVKManager::initMorvikID(clientId, static_cast<morvik::MVKStandType>(standType), appName,
                                   optionalText(partnerProfileUrl), color(themeColorLight), color(themeColorDark));
}

// profileUrl may be NULL; uiPreferences NULL passes nullptr.
void MVKManager_initMorvikIDWithClientId_standType_profileUrl_uiPreferences(
    const char* clientId, int standType, const char* profileUrl, const MVKUIPreferencesValues* uiPreferences) {
  if (clientId == nullptr) {
    refuseCall(__func__, "the client id is required");
    return;
  }
  morvik::MVKManager::initMorvikID(clientId, static_cast<morvik::MVKStandType>(standType), optionalText(profileUrl),
                                   preferences(uiPreferences));
}

void MVKManager_authWithMorvikId_viewController(const MVKAuthRequestValues* request,
                                                MVKViewController* viewController) {
  // A NULL view controller is forwarded as nullptr rather than refused.
  if (std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request)) {
    morvik::MVKManager::auth(std::move(authRequest), ::viewController(viewController));
  } else {
    refuseCall(__func__, "the request lacks scope, state, nonce or redirect URI");
  }
}

void MVKManager_autoAuthWithRequest_completion(const MVKAuthRequestValues* request, MVKAutoAuthCompletion completion,
                                               void* context) {
  std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request);
  if (!authRequest) {
    refuseCall(__func__, "the request lacks scope, state, nonce or redirect URI");
    return;
  }
  // The C pointer and context are captured by value in a std::function. With a NULL completion
  // autoAuth still runs and its result is dropped.
  morvik::MVKManager::autoAuth(std::move(authRequest), [completion, context](bool applicationOpened) {
    if (completion != nullptr) {
      completion(applicationOpened, context);
    }
  });
}

bool MVKManager_soleLoginWebPageAuthWithMorvikIdRequest_svcRedirectUrlString_viewController(
    const MVKAuthRequestValues* request, const char* svcRedirectUrlString, MVKViewController* viewController) {
  std::shared_ptr<const MVKAuthRequest> authRequest = ::request(request);
  // A refusal returns false too, so the host cannot tell it apart from a page that could not be
  // shown.
  if (!authRequest || svcRedirectUrlString == nullptr) {
    refuseCall(__func__, "the request or the service redirect URL is missing");
    return false;
  }
  return morvik::MVKManager::soleLoginWebPageAuth(std::move(authRequest), svcRedirectUrlString,
                                                  ::viewController(viewController));
}

void MVKManager_setClientID(const char* clientId) {
  if (clientId != nullptr) {
    morvik::MVKManager::setClientID(clientId);
  } else {
    refuseCall(__func__, "the client id is required");
  }
}

void MVKManager_setUserID(const char* userId) {
  if (userId != nullptr) {
    morvik::MVKManager::setUserID(userId);
  } else {
    refuseCall(__func__, "the user id is required");
  }
}

void MVKManager_getResponseFrom_completion(const char* url, MVKAuthResponseCompletion completion, void* context) {
  // A NULL URL is refused in the same way as one that does not parse.
  const std::optional<platform::URL> callback = url != nullptr ? platform::URL::fromString(url) : std::nullopt;
  if (!callback) {
    refuseCall(__func__, "not a URL");
    return;
  }
  // The check runs before the SDK parses the callback, so no completion ever gets a shortened
  // text.
  if (holdsNul(*callback)) {
    refuseCall(__func__, "a query item holds a NUL character, which a C text cannot carry");
    return;
  }
  morvik::MVKManager::getResponseFrom(*callback, [completion, context](const auto& response) {
    if (completion == nullptr) {
      return;
    }
    // nonce comes from c_str on a string, so it is never NULL; the other texts are NULL only for
    // nil. Every pointer refers to the response, which outlives the completion call.
    const MVKAuthResponseValues values{
        .isSuccess = response->isSuccess(),
        .nonce = response->nonce().c_str(),
        .state = cText(response->state()),
        .authCode = cText(response->authCode()),
        .appToken = cText(response->appToken()),
        .error = cText(response->error()),
    };
    // values lives on this stack frame; a host that needs a text later must copy it before
    // returning.
    completion(&values, context);
  });
}

void MVKManager_startSession(const char* sessionId) {
  if (sessionId != nullptr) {
    morvik::MVKManager::startSession(sessionId);
  } else {
    refuseCall(__func__, "the session id is required");
  }
}

// Takes no arguments, so there is nothing to refuse.
void MVKManager_logoutSession(void) { morvik::MVKManager::logoutSession(); }

void MVKManager_sendOtherAuthWithServiceName_result_userAuthorizationType(const char* serviceName, int result,
                                                                          int userAuthorizationType) {
  if (serviceName == nullptr) {
    refuseCall(__func__, "the service name is required");
    return;
  }
  // Only the name is checked here; result and user type are cast, and the C++ side refuses values
  // outside their cases.
  morvik::MVKManager::sendOtherAuth(serviceName, static_cast<morvik::MVKResult>(result),
                                    static_cast<morvik::MVKUserAuthorizationType>(userAuthorizationType));
}

void MVKManager_sendOtherAuthWithService_result_userAuthorizationType(int service, int result,
                                                                      int userAuthorizationType) {
  // All three integers are cast unchecked; for example, a service of 12 is outside the header's
  // range 0 to 11 and is refused by sendOtherAuth.
  morvik::MVKManager::sendOtherAuth(static_cast<morvik::MVKAuthServiceType>(service),
                                    static_cast<morvik::MVKResult>(result),
                                    static_cast<morvik::MVKUserAuthorizationType>(userAuthorizationType));
}

}  // extern "C"
