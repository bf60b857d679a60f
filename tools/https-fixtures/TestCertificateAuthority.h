#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Data.h"
#include "tools/https-fixtures/TlsIdentity.h"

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
  // From a day ago, lasting exactly `days` days.
  static CertificateValidity lasting(int days);
};

// What a server certificate is made of. The defaults make a leaf every TLS
// client accepts; a weaker choice makes one the platform refuses for a TLS
// server although its chain holds.
struct ServerCertificateProfile {
  CertificateValidity validity = CertificateValidity::aroundNow();
  // 0: an EC P-256 key; otherwise an RSA key of this many bits.
  int rsaKeyBits = 0;
  bool signedWithSha1 = false;
  // The extended key usage as OpenSSL's configuration writes it; nullopt: no such extension.
  std::optional<std::string> extendedKeyUsage = "serverAuth";
};

// A certificate authority made at run time with OpenSSL (EC P-256 keys,
// SHA-256 signatures): a root, or an intermediate under another authority.
// It issues server certificates whose alternative names are the given hosts
// (DNS names or IP addresses), made as the profile says. A root can be kept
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
                                     const ServerCertificateProfile& profile = {}) const;

  platform::Data certificateDer() const;
  std::string certificatePem() const;

private:
  struct Material;
  explicit TestCertificateAuthority(std::shared_ptr<const Material> material);

  std::shared_ptr<const Material> material_;
};

}  // namespace morvik::testing
