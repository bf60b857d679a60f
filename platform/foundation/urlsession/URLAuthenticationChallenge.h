#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/foundation/urlsession/URLCredential.h"
#include "platform/foundation/urlsession/URLProtectionSpace.h"

namespace platform {

// How a delegate settles a challenge.
enum class URLSessionAuthChallengeDisposition {
  useCredential,                  // with a credential for the server's trust: the chain is accepted
  performDefaultHandling,         // the system's roots and the host decide
  cancelAuthenticationChallenge,  // the request fails with NSURLErrorCancelled
  rejectProtectionSpace,          // server trust has no other space: as default handling
};

// Call exactly once, from any thread; a second call is a fatal stop.
using URLSessionChallengeCompletionHandler =
    std::function<void(URLSessionAuthChallengeDisposition disposition, std::shared_ptr<URLCredential> credential)>;

// A question put to the session's delegate, here for each new TLS
// connection: the platform's URLAuthenticationChallenge. Immutable.
class MORVIK_PLATFORM_EXPORT URLAuthenticationChallenge {
public:
  explicit URLAuthenticationChallenge(URLProtectionSpace protectionSpace, int previousFailureCount = 0)
      : protectionSpace_(std::move(protectionSpace)), previousFailureCount_(previousFailureCount) {}

  const URLProtectionSpace& protectionSpace() const { return protectionSpace_; }
  int previousFailureCount() const { return previousFailureCount_; }

private:
  URLProtectionSpace protectionSpace_;
  int previousFailureCount_;
};

}  // namespace platform
