#pragma once

#include <memory>
#include <utility>

#include "platform/PlatformExport.h"
#include "platform/security/SecTrust.h"

namespace platform {

// An answer to a challenge: here only the credential made from a server's
// trust, `URLCredential(trust:)`, which vouches for that chain.
// Immutable; shared by std::shared_ptr.
class MORVIK_PLATFORM_EXPORT URLCredential {
public:
  explicit URLCredential(SecTrustRef trust) : trust_(std::move(trust)) {}

  const SecTrustRef& trust() const { return trust_; }

private:
  SecTrustRef trust_;
};

}  // namespace platform
