#pragma once

/* A host written in C, driving the SDK through its C interface only; the
 * C++ test around it checks what each call changed. */

#include <stdbool.h>

#include "identity/api/MVKManagerC.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What the host's completions received. Texts are copied, "" for NULL. */
typedef struct CHostRecord {
  int autoAuthCalls;
  bool applicationOpened;
  int responseCalls;
  MVKAuthResponseValues response;
  bool hasState;
  bool hasError;
  char nonce[64];
  char state[64];
  char authCode[64];
  char error[64];
} CHostRecord;

double cHostVersionNumber(void);
const char* cHostVersionString(void);

void cHostConfigures(const char* clientId, int standType);
void cHostConfiguresWithPreferences(const char* clientId, const char* appName, bool isShowErrorOnMain);
void cHostSetsIdentifiers(const char* clientId, const char* userId);
void cHostAuthorizes(MVKViewController* screen, const char* ssoBaseUrl);
void cHostAuthorizesWithoutState(MVKViewController* screen);
void cHostAuthorizesAutomatically(CHostRecord* record);
bool cHostLogsInOnTheWebPageOnly(MVKViewController* screen, const char* svcRedirectUrl);
void cHostReadsTheCallback(const char* url, CHostRecord* record);
void cHostReportsOtherLogin(int service, int result, int userAuthorizationType);
void cHostReportsOtherLoginByName(const char* serviceName, int result, int userAuthorizationType);
void cHostKeepsASession(const char* sessionId);

#ifdef __cplusplus
}
#endif
