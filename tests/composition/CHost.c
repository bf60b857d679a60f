/*
 * Thin C wrappers that each drive one call of the SDK's C interface, so the surrounding C++ test
 * can check what that call changed. Calls that authorize start from the shared request template
 * `kRequest` and copy it before changing a field. The auto-auth and callback-reading calls pass a
 * caller-owned `CHostRecord` as the completion context. The completions copy every response string
 * into the record's fixed buffers, so the test can still read them after the callback returns.
 */
#include "tests/composition/CHost.h"

#include <stddef.h>
#include <string.h>

/* Never written to: `cHostAuthorizes` and `cHostAuthorizesWithoutState` copy it by value before
   changing `ssoBaseUrl` or `state`. This keeps later calls starting from the same values. */
static const MVKAuthRequestValues kRequest = {
    .scope = "openid",
    .state = "c-state",
    .nonce = "c-nonce",
    .redirectUri = "org.chost://callback",
    .ssoBaseUrl = NULL,
    .codeChallenge = "c-challenge",
    .codeChallengeMethod = "S256",
    .loginHint = NULL,
};

/* `NULL` becomes "". `strncpy` copies at most size − 1 bytes, and the last byte is then forced to
   `'\0'`, so long text is cut. For example, 70 characters into a 64-byte buffer keep the first 63.
   `size` must be at least 1. */
static void copyText(char* destination, size_t size, const char* text) {
  strncpy(destination, text != NULL ? text : "", size - 1);
  destination[size - 1] = '\0';
}

/* The context is the `CHostRecord` given to `cHostAuthorizesAutomatically`. Each call adds to the
   count and overwrites the flag, so the record holds the last result. */
static void recordAutoAuth(bool applicationOpened, void* context) {
  CHostRecord* record = context;
  record->autoAuthCalls += 1;
  record->applicationOpened = applicationOpened;
}

/* The struct copy keeps the response's pointers, while the texts are duplicated into the record's
   buffers. `hasState` and `hasError` keep apart a `NULL` field from an empty one, since `copyText`
   turns both into "". */
static void recordResponse(const MVKAuthResponseValues* response, void* context) {
  CHostRecord* record = context;
  record->responseCalls += 1;
  record->response = *response;
  record->hasState = response->state != NULL;
  record->hasError = response->error != NULL;
  copyText(record->nonce, sizeof record->nonce, response->nonce);
  copyText(record->state, sizeof record->state, response->state);
  copyText(record->authCode, sizeof record->authCode, response->authCode);
  copyText(record->error, sizeof record->error, response->error);
}

double cHostVersionNumber(void) { return MorvikIdSDKVersionNumber; }

/* Cast so the C++ side gets a plain `const char*` whatever type the SDK declares the string with. */
const char* cHostVersionString(void) { return (const char*)MorvikIdSDKVersionString; }

/* Only a light theme colour (opaque red) is given; the dark one is `NULL`. */
void cHostConfigures(const char* clientId, int standType) {
  const MVKColor light = {.red = 1, .green = 0, .blue = 0, .alpha = 1};
  MVKManager_initMorvikIDWithClientId_standType_appName_partnerProfileUrl_themeColorLight_themeColorDark(
      clientId, standType, "C Shop", "https://chost.example/profile", &light, NULL);
}

/* Stand type is fixed at 1 and the profile URL is `NULL`. Preference fields set to `NULL` are left
   unset, and the medium font is a name the test supplies. */
void cHostConfiguresWithPreferences(const char* clientId, const char* appName, bool isShowErrorOnMain) {
  const MVKColor dark = {.red = 0, .green = 0, .blue = 1, .alpha = 1};
  const MVKUIPreferencesValues preferences = {
      .appName = appName,
      .themeColorLight = NULL,
      .themeColorDark = &dark,
      .semiboldFontName = NULL,
      .mediumFontName = "NoSuchFont-Medium",
      .isShowErrorOnMain = &isShowErrorOnMain,
  };
  /* `isShowErrorOnMain` is passed as the address of this function's parameter, so the pointer is
     only valid during this call. */
  MVKManager_initMorvikIDWithClientId_standType_profileUrl_uiPreferences(clientId, 1, NULL, &preferences);
}

void cHostSetsIdentifiers(const char* clientId, const char* userId) {
  MVKManager_setClientID(clientId);
  MVKManager_setUserID(userId);
}

/* Only `ssoBaseUrl` differs from the template; `NULL` passes no base URL. */
void cHostAuthorizes(MVKViewController* screen, const char* ssoBaseUrl) {
  MVKAuthRequestValues request = kRequest;
  request.ssoBaseUrl = ssoBaseUrl;
  MVKManager_authWithMorvikId_viewController(&request, screen);
}

void cHostAuthorizesWithoutState(MVKViewController* screen) {
  MVKAuthRequestValues request = kRequest;
  request.state = NULL;
  MVKManager_authWithMorvikId_viewController(&request, screen);
}

/* `record` must stay alive until `recordAutoAuth` has run. */
void cHostAuthorizesAutomatically(CHostRecord* record) {
  MVKManager_autoAuthWithRequest_completion(&kRequest, recordAutoAuth, record);
}

bool cHostLogsInOnTheWebPageOnly(MVKViewController* screen, const char* svcRedirectUrl) {
  return MVKManager_soleLoginWebPageAuthWithMorvikIdRequest_svcRedirectUrlString_viewController(&kRequest,
                                                                                                svcRedirectUrl, screen);
}

/* The record is filled by `recordResponse` each time the SDK calls the completion. */
void cHostReadsTheCallback(const char* url, CHostRecord* record) {
  MVKManager_getResponseFrom_completion(url, recordResponse, record);
}

void cHostReportsOtherLogin(int service, int result, int userAuthorizationType) {
  MVKManager_sendOtherAuthWithService_result_userAuthorizationType(service, result, userAuthorizationType);
}

void cHostReportsOtherLoginByName(const char* serviceName, int result, int userAuthorizationType) {
  MVKManager_sendOtherAuthWithServiceName_result_userAuthorizationType(serviceName, result, userAuthorizationType);
}

/* Starts a session with the given id and then logs it out straight away. */
void cHostKeepsASession(const char* sessionId) {
  MVKManager_startSession(sessionId);
  MVKManager_logoutSession();
}
