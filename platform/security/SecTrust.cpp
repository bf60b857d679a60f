/*
 * Evaluates certificate chains with OpenSSL. SecTrust keeps the chain, policies, anchors and
 * verify date under a mutex. evaluate copies these out, runs one OpenSSL verification per policy
 * (or one with no policy), and returns the first failure as an NSError. The C-style functions
 * answer errSecParam for a null trust or null entries, and otherwise forward to the setters. Each
 * failure's status comes from OpenSSL's verify error, and its message names the leaf's common
 * name.
 */
#include "platform/security/SecTrust.h"

#include <arpa/inet.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <utility>

#include "platform/security/OpenSslPointers.h"
#include "platform/security/SystemAnchors.h"

namespace platform {
namespace {

// inet_pton decides whether the host is matched as an IP address or as a DNS name; the buffer fits
// either address family.
bool isIpAddress(const std::string& host) {
  unsigned char address[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// The result is an empty string when the subject carries no common name, since the buffer starts
// empty.
std::string commonName(X509* certificate) {
  char name[256] = "";
  X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName, name, sizeof name);
  return name;
}

// Hostname and IP mismatches become errSecHostNameMismatch, and expired or not-yet-valid
// certificates become errSecCertificateExpired. Every other verify error becomes errSecNotTrusted.
// The message also carries OpenSSL's own text for the error.
NSError trustError(int verifyError, X509* leaf) {
  OSStatus status = errSecNotTrusted;
  std::string what = "is not trusted";
  switch (verifyError) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      status = errSecHostNameMismatch;
      what = "does not match the host name";
      break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
      status = errSecCertificateExpired;
      what = "is not valid at this time";
      break;
    default:
      break;
  }
  return NSError(NSOSStatusErrorDomain, status,
                 {{NSLocalizedDescriptionKey, "\u201c" + commonName(leaf) + "\u201d certificate " + what + " (" +
                                                  X509_verify_cert_error_string(verifyError) + ")"}});
}

NSError nonCompliantError(X509* leaf, const std::string& why) {
  return NSError(NSOSStatusErrorDomain, errSecNotTrusted,
                 {{NSLocalizedDescriptionKey,
                   "\u201c" + commonName(leaf) + "\u201d certificate is not standards compliant (" + why + ")"}});
}

// What the platform asks of a TLS server's leaf beyond a sound chain: the
// serverAuth extended key usage, present, and at most 825 days of validity.
std::optional<NSError> checkServerLeaf(X509* leaf) {
  if ((X509_get_extension_flags(leaf) & EXFLAG_XKUSAGE) == 0 ||
      (X509_get_extended_key_usage(leaf) & XKU_SSL_SERVER) == 0) {
    return nonCompliantError(leaf, "no serverAuth extended key usage");
  }
  constexpr long longestValidityInSeconds = 825L * 24 * 60 * 60;
  int days = 0;
  int seconds = 0;
  // Example: exactly 825 days (71,280,000 s) passes, and one second more fails. A diff that cannot
  // be computed also fails.
  if (ASN1_TIME_diff(&days, &seconds, X509_get0_notBefore(leaf), X509_get0_notAfter(leaf)) != 1 ||
      static_cast<long>(days) * 24 * 60 * 60 + seconds > longestValidityInSeconds) {
    return nonCompliantError(leaf, "valid for more than 825 days");
  }
  return std::nullopt;
}

// What one evaluation needs, copied out of the trust under its lock.
struct Evaluation {
  std::vector<SecCertificateRef> certificates;
  std::vector<SecCertificateRef> anchors;
  bool anchorsOnly;
  std::optional<Date> verifyDate;
};

std::optional<NSError> evaluateUnder(const Evaluation& evaluation, const SecPolicy* policy) {
  // front() needs a non-empty chain, which SecTrustCreateWithCertificates checks.
  X509* leaf = evaluation.certificates.front()->native();
  const openssl::X509StackPointer untrusted(sk_X509_new_null());
  for (std::size_t index = 1; index < evaluation.certificates.size(); ++index) {
    X509* certificate = evaluation.certificates[index]->native();
    // Each pushed entry gets its own reference, so the stack's deleter can free every entry while
    // the SecCertificate keeps its own.
    X509_up_ref(certificate);
    sk_X509_push(untrusted.get(), certificate);
  }
  const openssl::X509StackPointer trusted(sk_X509_new_null());
  auto trust = [&](const SecCertificateRef& anchor) {
    X509_up_ref(anchor->native());
    sk_X509_push(trusted.get(), anchor->native());
  };
  // System anchors count unless trust has been restricted to the caller's anchors.
  if (!evaluation.anchorsOnly) {
    for (const auto& anchor : *SystemAnchors::current()) {
      trust(anchor);
    }
  }
  for (const auto& anchor : evaluation.anchors) {
    trust(anchor);
  }

  const openssl::X509StorePointer store(X509_STORE_new());
  const openssl::X509StoreContextPointer context(X509_STORE_CTX_new());
  if (!store || !context || !untrusted || !trusted ||
      X509_STORE_CTX_init(context.get(), store.get(), leaf, untrusted.get()) != 1) {
    return NSError(NSOSStatusErrorDomain, errSecInternalComponent);
  }
  // set0 means the context only borrows the stack; trusted is declared before the context, so it
  // is freed after it.
  X509_STORE_CTX_set0_trusted_stack(context.get(), trusted.get());
  X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context.get());
  if (!evaluation.anchors.empty()) {
    // Any anchor ends a chain, an intermediate included, as on the platform.
    X509_VERIFY_PARAM_set_flags(parameters, X509_V_FLAG_PARTIAL_CHAIN);
  }
  if (evaluation.verifyDate) {
    // Without a verify date, OpenSSL checks validity against the current time.
    X509_VERIFY_PARAM_set_time(parameters, static_cast<std::time_t>(evaluation.verifyDate->timeIntervalSince1970()));
  }
  const bool forServer = policy != nullptr && policy->isServer();
  if (forServer) {
    // 112 bits of security: RSA keys of 2048 bits at least and no SHA-1
    // signatures, in the whole chain but the anchor's own signature.
    X509_VERIFY_PARAM_set_auth_level(parameters, 2);
  }
  if (policy != nullptr) {
    X509_STORE_CTX_set_purpose(context.get(), forServer ? X509_PURPOSE_SSL_SERVER : X509_PURPOSE_SSL_CLIENT);
    if (const auto& host = policy->hostname()) {
      // The name must be in the alternative names; the subject's common name never counts.
      X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
      if (host->empty()) {
        return trustError(X509_V_ERR_HOSTNAME_MISMATCH, leaf);  // an empty name matches no certificate
      }
      const int set = isIpAddress(*host) ? X509_VERIFY_PARAM_set1_ip_asc(parameters, host->c_str())
                                         : X509_VERIFY_PARAM_set1_host(parameters, host->c_str(), host->size());
      // A host that OpenSSL refuses to take is reported as a mismatch, not as an internal error.
      if (set != 1) {
        return trustError(X509_V_ERR_HOSTNAME_MISMATCH, leaf);
      }
    }
  }
  // The purpose and host set above are checked here, together with the chain, dates and
  // signatures.
  if (X509_verify_cert(context.get()) != 1) {
    return trustError(X509_STORE_CTX_get_error(context.get()), leaf);
  }
  // Client policies, and evaluation with no policy, skip the leaf's extra server checks.
  return forServer ? checkServerLeaf(leaf) : std::nullopt;
}

}  // namespace

SecTrust::SecTrust(std::vector<SecCertificateRef> certificates, std::vector<SecPolicyRef> policies)
    : certificates_(std::move(certificates)), policies_(std::move(policies)) {}

void SecTrust::setAnchorCertificates(std::vector<SecCertificateRef> anchors) {
  // Setting anchors also restricts trust to them; setAnchorCertificatesOnly(false) brings the
  // system anchors back.
  std::lock_guard lock(mutex_);
  anchors_ = std::move(anchors);
  anchorsOnly_ = true;
}

void SecTrust::setAnchorCertificatesOnly(bool anchorsOnly) {
  std::lock_guard lock(mutex_);
  anchorsOnly_ = anchorsOnly;
}

void SecTrust::setPolicies(std::vector<SecPolicyRef> policies) {
  std::lock_guard lock(mutex_);
  policies_ = std::move(policies);
}

void SecTrust::setVerifyDate(Date date) {
  std::lock_guard lock(mutex_);
  verifyDate_ = date;
}

std::vector<SecCertificateRef> SecTrust::certificates() const {
  std::lock_guard lock(mutex_);
  return certificates_;
}

// The lock is held only while copying, so verification does not block the setters and works on one
// consistent snapshot.
std::optional<NSError> SecTrust::evaluate() const {
  std::vector<SecPolicyRef> policies;
  Evaluation evaluation;
  {
    std::lock_guard lock(mutex_);
    evaluation = {certificates_, anchors_, anchorsOnly_, verifyDate_};
    policies = policies_;
  }
  // With no policy, only the chain is verified, with no purpose or host check.
  if (policies.empty()) {
    return evaluateUnder(evaluation, nullptr);
  }
  // Every policy must pass; the error from the first one that fails is returned.
  for (const auto& policy : policies) {
    if (auto error = evaluateUnder(evaluation, policy.get())) {
      return error;
    }
  }
  return std::nullopt;
}

OSStatus SecTrustCreateWithCertificates(std::vector<SecCertificateRef> certificates, std::vector<SecPolicyRef> policies,
                                        SecTrustRef* trust) {
  const auto isNull = [](const auto& element) { return element == nullptr; };
  // An empty policy list is allowed; a null trust pointer, an empty chain or any null entry is
  // not.
  if (trust == nullptr || certificates.empty() || std::ranges::any_of(certificates, isNull) ||
      std::ranges::any_of(policies, isNull)) {
    return errSecParam;
  }
  *trust = std::make_shared<SecTrust>(std::move(certificates), std::move(policies));
  return errSecSuccess;
}

OSStatus SecTrustSetAnchorCertificates(const SecTrustRef& trust, std::vector<SecCertificateRef> anchors) {
  if (!trust || std::ranges::any_of(anchors, [](const auto& anchor) { return anchor == nullptr; })) {
    return errSecParam;
  }
  trust->setAnchorCertificates(std::move(anchors));
  return errSecSuccess;
}

OSStatus SecTrustSetAnchorCertificatesOnly(const SecTrustRef& trust, bool anchorsOnly) {
  if (!trust) {
    return errSecParam;
  }
  trust->setAnchorCertificatesOnly(anchorsOnly);
  return errSecSuccess;
}

OSStatus SecTrustSetPolicies(const SecTrustRef& trust, std::vector<SecPolicyRef> policies) {
  if (!trust || std::ranges::any_of(policies, [](const auto& policy) { return policy == nullptr; })) {
    return errSecParam;
  }
  trust->setPolicies(std::move(policies));
  return errSecSuccess;
}

// A single policy is treated as a list of one, so a null policy fails the list's check.
OSStatus SecTrustSetPolicies(const SecTrustRef& trust, SecPolicyRef policy) {
  return SecTrustSetPolicies(trust, std::vector<SecPolicyRef>{std::move(policy)});
}

OSStatus SecTrustSetVerifyDate(const SecTrustRef& trust, Date date) {
  if (!trust) {
    return errSecParam;
  }
  trust->setVerifyDate(date);
  return errSecSuccess;
}

bool SecTrustEvaluateWithError(const SecTrustRef& trust, std::optional<NSError>* error) {
  // A null trust fails with errSecParam and counts as untrusted.
  std::optional<NSError> failure = trust ? trust->evaluate() : NSError(NSOSStatusErrorDomain, errSecParam);
  const bool trusted = !failure.has_value();
  // error may be null when only the yes-or-no answer is needed.
  if (error != nullptr) {
    *error = std::move(failure);
  }
  return trusted;
}

}  // namespace platform
