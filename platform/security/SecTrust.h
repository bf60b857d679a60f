#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/PlatformExport.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/NSError.h"
#include "platform/security/SecBase.h"
#include "platform/security/SecCertificate.h"
#include "platform/security/SecPolicy.h"

namespace platform {

MORVIK_PLATFORM_EXPORT inline constexpr const char* NSOSStatusErrorDomain = "NSOSStatusErrorDomain";

// A certificate chain to evaluate and what to evaluate it against: the
// platform's SecTrust. The first certificate is the one to trust, the rest
// help to build the chain. Trusted roots are the system's, plus anchors set by
// the caller; setting anchors turns "anchors only" on, as the platform does.
// Thread-safe: the network layer hands a trust from its worker to the main
// thread. Shared by reference.
class MORVIK_PLATFORM_EXPORT SecTrust {
public:
  SecTrust(std::vector<SecCertificateRef> certificates, std::vector<SecPolicyRef> policies);

  void setAnchorCertificates(std::vector<SecCertificateRef> anchors);
  void setAnchorCertificatesOnly(bool anchorsOnly);
  void setPolicies(std::vector<SecPolicyRef> policies);
  void setVerifyDate(Date date);

  std::vector<SecCertificateRef> certificates() const;
  // Builds and checks the chain; nil on success, else why it failed.
  std::optional<NSError> evaluate() const;

private:
  mutable std::mutex mutex_;
  std::vector<SecCertificateRef> certificates_;
  std::vector<SecPolicyRef> policies_;
  std::vector<SecCertificateRef> anchors_;
  bool anchorsOnly_ = false;
  std::optional<Date> verifyDate_;
};

using SecTrustRef = std::shared_ptr<SecTrust>;

// Needs at least one certificate; the policies may be empty (chain only).
MORVIK_PLATFORM_EXPORT OSStatus SecTrustCreateWithCertificates(std::vector<SecCertificateRef> certificates,
                                                               std::vector<SecPolicyRef> policies, SecTrustRef* trust);
MORVIK_PLATFORM_EXPORT OSStatus SecTrustSetAnchorCertificates(const SecTrustRef& trust,
                                                              std::vector<SecCertificateRef> anchors);
MORVIK_PLATFORM_EXPORT OSStatus SecTrustSetAnchorCertificatesOnly(const SecTrustRef& trust, bool anchorsOnly);
MORVIK_PLATFORM_EXPORT OSStatus SecTrustSetPolicies(const SecTrustRef& trust, std::vector<SecPolicyRef> policies);
MORVIK_PLATFORM_EXPORT OSStatus SecTrustSetPolicies(const SecTrustRef& trust, SecPolicyRef policy);
// Evaluates at this time instead of now.
MORVIK_PLATFORM_EXPORT OSStatus SecTrustSetVerifyDate(const SecTrustRef& trust, Date date);

// True when the chain is trusted under the policies; otherwise false, and
// `error` (when given) says why.
MORVIK_PLATFORM_EXPORT bool SecTrustEvaluateWithError(const SecTrustRef& trust, std::optional<NSError>* error);

}  // namespace platform
