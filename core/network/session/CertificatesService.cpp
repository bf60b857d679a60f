/*
 * Answers server-trust challenges by adding the SDK's shipped DER certificates as extra anchors
 * and evaluating the chain for the challenged host. The bytes are read from the resource bundle on
 * first use and cached in a process-wide holder guarded by a mutex, which tests can clear. Other
 * challenge kinds, or a challenge without a trust object, get no credential.
 */
#include "core/network/session/CertificatesService.h"

#include <mutex>
#include <optional>

#include "core/resources/ResourceBundle.h"
#include "core/resources/StringTable.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/urlsession/URLProtectionSpace.h"
#include "platform/security/SecCertificate.h"
#include "platform/security/SecPolicy.h"
#include "platform/security/SecTrust.h"

namespace morvik {

namespace {

std::vector<platform::Data> readShippedCertificates() {
  std::vector<platform::Data> certificates;
  const auto files =
      ResourceBundle::resourcesBundle()->pathsForResourcesOfType(StringTable::text(StringTable::Plain::commonDer));
  for (const auto& file : files) {
    if (auto bytes = platform::AtomicFile::read(file)) {
      certificates.push_back(platform::Data::fromString(bytes.value()));
    }
  }
  return certificates;
}

struct ShippedCertificates {
  std::mutex mutex;
  std::optional<std::vector<platform::Data>> certificates;
};

// Leaked on purpose: read once, kept to the end of the process.
ShippedCertificates& shippedCertificates() {
  static auto* shipped = new ShippedCertificates();
  return *shipped;
}

}  // namespace

const std::vector<platform::Data>& CertificatesService::localCertificates() {
  ShippedCertificates& shipped = shippedCertificates();
  // The lock makes the first read happen once even when threads race; the returned reference stays
  // valid until resetForTesting clears the cache.
  const std::lock_guard lock(shipped.mutex);
  if (!shipped.certificates) {
    shipped.certificates = readShippedCertificates();
  }
  return *shipped.certificates;
}

void CertificatesService::resetForTesting() {
  ShippedCertificates& shipped = shippedCertificates();
  const std::lock_guard lock(shipped.mutex);
  shipped.certificates.reset();
}

std::shared_ptr<platform::URLCredential> CertificatesService::checkServerTrust(
    const platform::URLAuthenticationChallenge& challenge) {
  const platform::URLProtectionSpace& space = challenge.protectionSpace();
  if (space.authenticationMethod() != platform::NSURLAuthenticationMethodServerTrust) {
    return nullptr;
  }
  const platform::SecTrustRef& trust = space.serverTrust();
  if (!trust) {
    return nullptr;
  }
  std::vector<platform::SecCertificateRef> anchors;
  for (const platform::Data& der : localCertificates()) {
    // Bytes that do not form a certificate give no reference and are skipped.
    if (platform::SecCertificateRef certificate = platform::SecCertificateCreateWithData(der)) {
      anchors.push_back(std::move(certificate));
    }
  }
  platform::SecTrustSetAnchorCertificates(trust, std::move(anchors));
  // Setting anchors alone would trust only them; false turns the system's roots back on beside
  // them.
  platform::SecTrustSetAnchorCertificatesOnly(trust, false);
  // An SSL server policy checked against the challenged host; if it cannot be set no credential is
  // returned.
  if (platform::SecTrustSetPolicies(trust, platform::SecPolicyCreateSSL(true, space.host())) !=
      platform::errSecSuccess) {
    return nullptr;
  }
  // Evaluation runs synchronously on a global user-interactive queue, so the caller waits for its
  // verdict.
  const bool trusted = platform::DispatchQueue::global(platform::DispatchQoS::userInteractive)->sync([&trust] {
    return platform::SecTrustEvaluateWithError(trust, nullptr);
  });
  // A passing chain becomes a credential built from the same trust; a failing one gives null.
  return trusted ? std::make_shared<platform::URLCredential>(trust) : nullptr;
}

}  // namespace morvik
