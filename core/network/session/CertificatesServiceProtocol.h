#pragma once

#include <memory>

#include "platform/foundation/urlsession/URLAuthenticationChallenge.h"
#include "platform/foundation/urlsession/URLCredential.h"

namespace morvik {

// Checks a server's chain with the certificates the SDK ships as extra trust
// anchors beside the system's own.
class CertificatesServiceProtocol {
public:
  virtual ~CertificatesServiceProtocol() = default;

  // A credential for the server's trust when the chain passes for the
  // challenge's host; nil when it fails or the challenge is not server trust.
  virtual std::shared_ptr<platform::URLCredential> checkServerTrust(
      const platform::URLAuthenticationChallenge& challenge) = 0;
};

}  // namespace morvik
