#pragma once

#include <memory>

#include "platform/foundation/urlsession/URLSession.h"
#include "platform/foundation/urlsession/URLSessionDelegate.h"

namespace morvik {

// The delegate of the SDK's one URL session, and that session. For the
// current stand's identity, cabinet and click-stream hosts (compared exactly,
// case included; ports aside) a server chain is checked with the shipped
// certificates as extra anchors beside the system's (CertificatesService): a
// pass is answered with a credential for the server's trust, a failure is
// left to the system's default handling, as is every other host.
//
// The session is made on first use and lives to the end of the process; its
// delegate queue is the main queue, so every completion and challenge of the
// SDK's requests runs on the main thread.
class URLSessionProvider final : public platform::URLSessionDelegate {
public:
  static const std::shared_ptr<platform::URLSession>& sharedSession();
  // For tests that run many cases in one process: the next use makes a new
  // session (tasks still running keep the old one). Main thread only.
  static void resetForTesting();

  void urlSessionDidReceiveChallenge(platform::URLSession& session,
                                     const platform::URLAuthenticationChallenge& challenge,
                                     platform::URLSessionChallengeCompletionHandler completionHandler) override;

  // Answers the challenge once, at once, as described above.
  static void handleServerTrust(const platform::URLAuthenticationChallenge& challenge,
                                const platform::URLSessionChallengeCompletionHandler& completionHandler);
};

}  // namespace morvik
