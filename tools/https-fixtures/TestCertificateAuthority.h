#pragma once

#include "platform/foundation/Data.h"
#include "tools/https-fixtures/TlsIdentity.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace morvik::testing {

// When a certificate is valid, in real (wall) time: certificates are checked
// against the real clock, never the virtual one.
struct CertificateValidity {
  std::chrono::system_clock::time_point notBefore;
  std::chrono::system_clock::time_point notAfter;

  // From a day ago to a year ahead.
  static CertificateValidity aroundNow();
  // Ended yesterday.
  static CertificateValidity expired();
};

// A certificate authority made at run time with OpenSSL (EC P-256 keys,
// SHA-256 signatures): a root, or an intermediate under another authority.
// It issues server certificates whose alternative names are the given hosts
// (DNS names or IP addresses) with the serverAuth usage. A root can be kept
// as PEM (key and certificate) and read back, as the local stand keeps its
// own between runs. A value type that shares its key and certificate;
// thread-compatible.
class TestCertificateAuthority {
public:
  static TestCertificateAuthority createRoot(const std::string& commonName,
                                             CertificateValidity validity = CertificateValidity::aroundNow());
  TestCertificateAuthority createIntermediate(const std::string& commonName) const;

  // A root read back from the text of rootPem(); nullopt when the text lacks
  // a key or a certificate, or they do not belong together.
  static std::optional<TestCertificateAuthority> readRoot(const std::string& rootPem);
  // The private key and then the certificate, PEM: what readRoot() reads.
  std::string rootPem() const;

  TlsIdentity issueServerCertificate(const std::vector<std::string>& hosts,
                                     CertificateValidity validity = CertificateValidity::aroundNow()) const;

  platform::Data certificateDer() const;
  std::string certificatePem() const;

private:
  struct Material;
  explicit TestCertificateAuthority(std::shared_ptr<const Material> material);

  std::shared_ptr<const Material> material_;
};

}  // namespace morvik::testing
