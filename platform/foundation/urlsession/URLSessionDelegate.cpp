/*
 * Gives the challenge call its default answer: the handler is called at once with
 * performDefaultHandling and no credential.
 */
#include "platform/foundation/urlsession/URLSessionDelegate.h"

namespace platform {

void URLSessionDelegate::urlSessionDidReceiveChallenge(URLSession&, const URLAuthenticationChallenge&,
                                                       URLSessionChallengeCompletionHandler completionHandler) {
  completionHandler(URLSessionAuthChallengeDisposition::performDefaultHandling, nullptr);
}

}  // namespace platform
