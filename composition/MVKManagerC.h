#pragma once

/* The SDK's entry points for hosts written in C, or in any language with a C
 * foreign-function interface: one function per Objective-C selector of
 * MVKManager, named "MVKManager_" followed by the selector with its colons
 * turned into underscores (a trailing one dropped), so
 * authWithMorvikId:viewController: is MVKManager_authWithMorvikId_viewController.
 * Each forwards to the same operation of the C++ class (identity/api/MVKManager.h).
 *
 * Texts are NUL-terminated UTF-8, copied during the call; NULL stands for nil
 * where an argument is optional. A call given NULL for a required text or
 * structure, a URL that does not parse, or an enumeration value outside its
 * cases changes nothing, calls no completion and composes a diagnostic that
 * says why. Call from the main thread; completions run on it. */

#include <stdbool.h>

#include "core/api/Export.h"
#include "identity/api/MorvikIdSDKVersion.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A colour in the sRGB space, components from 0 to 1. */
typedef struct MVKColor {
  double red;
  double green;
  double blue;
  double alpha;
} MVKColor;

/* The host's screen to present from: the address of a
 * platform::UIViewController owned by a std::shared_ptr. The SDK keeps only a
 * weak reference to it. NULL where there is none. */
typedef struct MVKViewController MVKViewController;

/* The partner's look (MVKUIPreferences); every member may be NULL for its
 * default: the default application name, the default green, no font, the
 * flag off. A font is named by the PostScript name of a registered face; a
 * name that no registered face has counts as none. */
typedef struct MVKUIPreferencesValues {
  const char* appName;
  const MVKColor* themeColorLight;
  const MVKColor* themeColorDark;
  const char* semiboldFontName;
  const char* mediumFontName;
  const bool* isShowErrorOnMain;
} MVKUIPreferencesValues;

/* An authorization request (MVKAuthRequest). The first four texts are
 * required; the others may be NULL. */
typedef struct MVKAuthRequestValues {
  const char* scope;
  const char* state;
  const char* nonce;
  const char* redirectUri;
  const char* ssoBaseUrl;
  const char* codeChallenge;
  const char* codeChallengeMethod;
  const char* loginHint;
} MVKAuthRequestValues;

/* The answer to a callback (MVKAuthResponse). Texts are NULL for nil and
 * live only while the completion runs. */
typedef struct MVKAuthResponseValues {
  bool isSuccess;
  const char* nonce;
  const char* state;
  const char* authCode;
  const char* appToken;
  const char* error;
} MVKAuthResponseValues;

/* Completions take the context pointer given with them, untouched. */
typedef void (*MVKAutoAuthCompletion)(bool applicationOpened, void* context);
typedef void (*MVKAuthResponseCompletion)(const MVKAuthResponseValues* response, void* context);

/* standType: 0 production, 1 IFT, 2 PSI, 3 IFT cloud, 4 PSI cloud. */
MORVIK_EXPORT void
MVKManager_initMorvikIDWithClientId_standType_appName_partnerProfileUrl_themeColorLight_themeColorDark(
    const char* clientId, int standType, const char* appName, const char* partnerProfileUrl,
    const MVKColor* themeColorLight, const MVKColor* themeColorDark);
/* uiPreferences may be NULL: the shared look stays as it is. */
MORVIK_EXPORT void MVKManager_initMorvikIDWithClientId_standType_profileUrl_uiPreferences(
    const char* clientId, int standType, const char* profileUrl, const MVKUIPreferencesValues* uiPreferences);

MORVIK_EXPORT void MVKManager_authWithMorvikId_viewController(const MVKAuthRequestValues* request,
                                                              MVKViewController* viewController);
/* completion may be NULL. */
MORVIK_EXPORT void MVKManager_autoAuthWithRequest_completion(const MVKAuthRequestValues* request,
                                                             MVKAutoAuthCompletion completion, void* context);
/* False when no page could be shown, or the call was refused. */
MORVIK_EXPORT bool MVKManager_soleLoginWebPageAuthWithMorvikIdRequest_svcRedirectUrlString_viewController(
    const MVKAuthRequestValues* request, const char* svcRedirectUrlString, MVKViewController* viewController);

MORVIK_EXPORT void MVKManager_setClientID(const char* clientId);
MORVIK_EXPORT void MVKManager_setUserID(const char* userId);

/* The completion runs before the call returns, and not at all for a URL
 * that the SDK cannot read. A callback whose query holds a NUL character
 * (%00) is refused: its texts could not reach the host whole. */
MORVIK_EXPORT void MVKManager_getResponseFrom_completion(const char* url, MVKAuthResponseCompletion completion,
                                                         void* context);

MORVIK_EXPORT void MVKManager_startSession(const char* sessionId);
MORVIK_EXPORT void MVKManager_logoutSession(void);

/* result: 0 success, 1 failure, 2 unknown. userAuthorizationType: 0 an
 * existing user, 1 a new user, 2 unknown. service: 0 to 11, the providers of
 * MVKAuthServiceType. */
MORVIK_EXPORT void MVKManager_sendOtherAuthWithServiceName_result_userAuthorizationType(const char* serviceName,
                                                                                        int result,
                                                                                        int userAuthorizationType);
MORVIK_EXPORT void MVKManager_sendOtherAuthWithService_result_userAuthorizationType(int service, int result,
                                                                                    int userAuthorizationType);

#ifdef __cplusplus
}
#endif
