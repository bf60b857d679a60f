/*
 * Wraps an OpenSSL X509 together with its DER bytes, so copying the data needs no re-encoding.
 * Each object owns one reference to the X509, which the destructor frees. An object is made either
 * by parsing DER or by sharing an existing X509.
 */
#include "platform/security/SecCertificate.h"

#include <openssl/x509.h>

#include <utility>

namespace platform {

SecCertificate::SecCertificate(x509_st* certificate, Data der) : certificate_(certificate), der_(std::move(der)) {}

SecCertificate::~SecCertificate() { X509_free(certificate_); }

std::shared_ptr<const SecCertificate> SecCertificate::fromNative(x509_st* certificate) {
  unsigned char* der = nullptr;
  // When der starts out null, i2d_X509 allocates the buffer; it is copied into Data and then
  // released.
  const int length = i2d_X509(certificate, &der);
  if (length <= 0) {
    return nullptr;
  }
  Data bytes(der, static_cast<std::size_t>(length));
  OPENSSL_free(der);
  // This extra reference balances the one the destructor frees, while the caller keeps its own.
  X509_up_ref(certificate);
  return std::make_shared<const SecCertificate>(certificate, std::move(bytes));
}

SecCertificateRef SecCertificateCreateWithData(const Data& der) {
  const unsigned char* cursor = der.bytes();
  X509* certificate = d2i_X509(nullptr, &cursor, static_cast<long>(der.count()));
  if (certificate == nullptr) {
    return nullptr;
  }
  // d2i_X509 moves the cursor past what it parsed, so any bytes left over mean the input was more
  // than one certificate.
  if (cursor != der.bytes() + der.count()) {
    X509_free(certificate);  // trailing bytes: not one certificate
    return nullptr;
  }
  return std::make_shared<const SecCertificate>(certificate, der);
}

Data SecCertificateCopyData(const SecCertificateRef& certificate) {
  return certificate ? certificate->derData() : Data();
}

}  // namespace platform
