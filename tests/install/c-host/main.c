/* A C host of the installed SDK, compiled as C11 with the flags and
 * libraries pkg-config gives for morvikidsdk. It reads a callback for which
 * no login was started through the C interface; nothing goes to the
 * network. Its main bundle is its own folder, where the SDK's resource
 * bundle is copied. Exits 0 when every answer is as expected. */

#include <stdio.h>
#include <string.h>

#include "identity/api/MVKManagerC.h"

typedef struct Received {
  int calls;
  int isSuccess;
  char state[64];
} Received;

static int failures = 0;

static void check(int holds, const char* what) {
  printf("%s %s\n", holds ? "ok    " : "FAILED", what);
  failures += holds ? 0 : 1;
}

static void onResponse(const MVKAuthResponseValues* response, void* context) {
  Received* received = context;
  received->calls += 1;
  received->isSuccess = response->isSuccess;
  snprintf(received->state, sizeof received->state, "%s", response->state != NULL ? response->state : "(nil)");
}

int main(void) {
  Received received = {0, 1, ""};
  MVKManager_setUserID("c-host-user");
  MVKManager_getResponseFrom_completion("org.morvik.chost://callback?state=unknown&code=c0de", onResponse, &received);
  check(received.calls == 1, "the callback answered once, before the call returned");
  check(!received.isSuccess, "a callback of no login started is no success");
  check(strcmp(received.state, "unknown") == 0, "the callback's state handed back");
  check(MorvikIdSDKVersionNumber > 0, "the SDK's version number");
  printf("SDK %s\n", (const char*)MorvikIdSDKVersionString);
  return failures == 0 ? 0 : 1;
}
