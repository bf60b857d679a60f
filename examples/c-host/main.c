/* A partner host written in C: it drives the SDK through its C interface
 * only, and so shows that identity/api/MVKManagerC.h stands on its own in a
 * C program. It configures the SDK, starts a login and reads the callback.
 * Nothing here needs a server: the network stays on this machine, and the
 * callback is the one a provider would send for this login. */

#include <stdio.h>
#include <string.h>

#include "examples/c-host/HostPhone.h"
#include "identity/api/MVKManagerC.h"

#define REDIRECT_URI "org.morvik.chost://callback"
#define STATE "c-host-state-5d1f"

typedef struct Received {
  int calls;
  int isSuccess;
  char line[512];
} Received;

static const char* orNil(const char* text) { return text != NULL ? text : "(nil)"; }

static void onResponse(const MVKAuthResponseValues* response, void* context) {
  Received* received = context;
  received->calls += 1;
  received->isSuccess = response->isSuccess;
  snprintf(received->line, sizeof received->line, "isSuccess %s, state %s, nonce %s, authCode %s, error %s",
           response->isSuccess ? "true" : "false", orNil(response->state), orNil(response->nonce),
           orNil(response->authCode), orNil(response->error));
}

/* The URL's length up to its query, which is long and random. */
static int lengthBeforeQuery(const char* url) {
  const char* query = strchr(url, '?');
  return (int)(query != NULL ? (size_t)(query - url) : strlen(url));
}

static int failed(const char* what) {
  printf("FAILED: %s\n", what);
  hostPhoneStop();
  return 1;
}

int main(void) {
  const MVKAuthRequestValues request = {
      .scope = "openid",
      .state = STATE,
      .nonce = "c-host-nonce-90ab",
      .redirectUri = REDIRECT_URI,
      .ssoBaseUrl = NULL,
      .codeChallenge = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM",
      .codeChallengeMethod = "S256",
      .loginHint = NULL,
  };
  const MVKColor brand = {.red = 0.1, .green = 0.3, .blue = 0.8, .alpha = 1.0};
  const char* page = NULL;
  Received received = {0};

  if (!hostPhoneStart()) {
    return failed("no device folder for the phone");
  }
  printf("C host: the SDK through identity/api/MVKManagerC.h\n");

  MVKManager_initMorvikIDWithClientId_standType_appName_partnerProfileUrl_themeColorLight_themeColorDark(
      "c-host", 3, "C Host", NULL, &brand, NULL);
  printf("  configured the SDK: client c-host, stand IFT cloud\n");

  MVKManager_authWithMorvikId_viewController(&request, NULL);
  page = hostPhoneWaitForBrowserURL(10);
  if (page == NULL) {
    return failed("the SDK opened no authorization page");
  }
  if (strstr(page, "state=" STATE) == NULL || strstr(page, "client_id=c-host") == NULL) {
    return failed("the authorization page lacks the login's state or client");
  }
  printf("  auth URL: %.*s?...\n", lengthBeforeQuery(page), page);

  MVKManager_getResponseFrom_completion(REDIRECT_URI "?code=c-host-code&state=" STATE, onResponse, &received);
  if (received.calls != 1 || !received.isSuccess) {
    return failed(received.calls == 1 ? received.line : "the SDK did not answer the callback");
  }
  printf("  callback: %s\n", received.line);
  hostPhoneStop();
  printf("C host finished.\n");
  return 0;
}
