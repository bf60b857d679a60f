#pragma once

#include <memory>

#include "platform/PlatformExport.h"
#include "platform/foundation/Data.h"

struct x509_st;

namespace platform {

// One X.509 certificate, the platform's SecCertificate. Immutable once made,
// so it is safe to share between threads. Made by SecCertificateCreateWithData
// (or by the network layer from a server's chain).
class MORVIK_PLATFORM_EXPORT SecCertificate {
public:
  // Takes ownership of one reference to `certificate`.
  SecCertificate(x509_st* certificate, Data der);
  ~SecCertificate();
  SecCertificate(const SecCertificate&) = delete;
  SecCertificate& operator=(const SecCertificate&) = delete;

  // Shares `certificate` (adding a reference), e.g. one of a server's chain.
  static std::shared_ptr<const SecCertificate> fromNative(x509_st* certificate);

  // The OpenSSL certificate, for the Security stand-in and the network layer.
  x509_st* native() const { return certificate_; }
  const Data& derData() const { return der_; }

private:
  x509_st* certificate_;
  Data der_;
};

using SecCertificateRef = std::shared_ptr<const SecCertificate>;

// Parses exactly one DER certificate; nil when the bytes are anything else.
MORVIK_PLATFORM_EXPORT SecCertificateRef SecCertificateCreateWithData(const Data& der);

// The certificate's DER bytes.
MORVIK_PLATFORM_EXPORT Data SecCertificateCopyData(const SecCertificateRef& certificate);

}  // namespace platform
