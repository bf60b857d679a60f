#pragma once

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/URLAuthenticationChallenge.h"

namespace platform {

class URLSession;

// The session's delegate: the platform's URLSessionDelegate, here with the
// one call this system answers. Calls run on the session's delegate queue.
// The session holds its delegate strongly, as the platform does.
class MORVIK_PLATFORM_EXPORT URLSessionDelegate {
public:
  virtual ~URLSessionDelegate() = default;

  // `urlSession(_:didReceive:completionHandler:)`: asked for every new TLS
  // connection while its handshake waits. The handler may be called later and
  // from any thread, but exactly once. By default: performDefaultHandling.
  virtual void urlSessionDidReceiveChallenge(URLSession& session, const URLAuthenticationChallenge& challenge,
                                             URLSessionChallengeCompletionHandler completionHandler);
};

}  // namespace platform
