/*
 * Generates keys and X.509 v3 certificates with OpenSSL for a test authority and its server
 * leaves, and renders them as PEM or DER. makeCertificate is the one builder: it sets a random
 * serial, the subject and issuer names, the validity and the key, adds the key identifiers and the
 * caller's extensions, and signs with the Signer's key. Roots sign themselves, while intermediates
 * and leaves are signed with the issuing authority's Material. Each authority carries the PEM of
 * the intermediates above it, which leaves append to their chain. Any OpenSSL failure aborts the
 * process through require().
 */
#include "tools/https-fixtures/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/security/OpenSslPointers.h"

namespace morvik::testing {
namespace {

using namespace std::chrono_literals;
using platform::openssl::BioPointer;
using platform::openssl::Deleter;
using platform::openssl::X509Pointer;
using KeyPointer = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;

// OpenSSL only fails here when the machine is broken; nothing can go on then.
void require(bool condition, const char* what) {
  // The failed step is printed before abort, since the process then ends without unwinding.
  if (!condition) {
    std::fprintf(stderr, "TestCertificateAuthority: %s failed\n", what);
    std::abort();
  }
}

KeyPointer makeKey(int rsaKeyBits = 0) {
  // Zero selects a P-256 EC key; any other value goes to EVP_RSA_gen as the RSA modulus size, e.g.
  // 1024 for the weak-key leaf.
  KeyPointer key(rsaKeyBits == 0 ? EVP_EC_gen("P-256") : EVP_RSA_gen(static_cast<unsigned>(rsaKeyBits)));
  require(key != nullptr, "key generation");
  return key;
}

void addExtension(X509* certificate, X509V3_CTX* context, int nid, const std::string& value) {
  // No configuration database is passed, so each value must be a self-contained string such as
  // "critical,CA:TRUE" or "DNS:a,IP:b".
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, context, nid, value.c_str());
  // Index -1 appends; the certificate keeps its own duplicate, so the extension made here is freed
  // next.
  require(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "adding an extension");
  X509_EXTENSION_free(extension);
}

std::string alternativeNames(const std::vector<std::string>& hosts) {
  std::string names;
  for (const auto& host : hosts) {
    unsigned char address[sizeof(in6_addr)];
    // The buffer fits an IPv6 address, so it also fits IPv4; a host that parses as either becomes
    // an IP entry, anything else a DNS name.
    const bool isAddress =
        inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
    names += (names.empty() ? "" : ",") + std::string(isAddress ? "IP:" : "DNS:") + host;
  }
  return names;
}

struct Signer {
  X509* certificate;  // null: the new certificate signs itself
  EVP_PKEY* key;
  // Only leaf issuance overrides this, with SHA-1 when the profile asks for it.
  const EVP_MD* digest = EVP_sha256();
};

// A certificate for `subjectKey` named `commonName`, signed by `signer`.
// `extensions` are (NID, OpenSSL configuration value) pairs.
X509Pointer makeCertificate(EVP_PKEY* subjectKey, const std::string& commonName, Signer signer,
                            const CertificateValidity& validity,
                            const std::vector<std::pair<int, std::string>>& extensions) {
  X509Pointer certificate(X509_new());
  require(certificate != nullptr, "X509_new");
  X509_set_version(certificate.get(), X509_VERSION_3);

  // Sixteen random bytes with the top bit cleared give a serial below 2^127.
  unsigned char serial[16];
  require(RAND_bytes(serial, sizeof serial) == 1, "serial number");
  serial[0] &= 0x7f;  // positive
  // BN_to_ASN1_INTEGER writes into the certificate's own serial field, so only the temporary
  // BIGNUM needs freeing.
  BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
  BN_free(number);

  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                             -1, 0);
  // With no signer certificate, the new certificate is its own issuer, so its issuer name equals
  // its subject name and it is self-signed.
  X509* issuer = signer.certificate != nullptr ? signer.certificate : certificate.get();
  X509_set_issuer_name(certificate.get(), X509_get_subject_name(issuer));
  ASN1_TIME_set(X509_getm_notBefore(certificate.get()), std::chrono::system_clock::to_time_t(validity.notBefore));
  ASN1_TIME_set(X509_getm_notAfter(certificate.get()), std::chrono::system_clock::to_time_t(validity.notAfter));
  X509_set_pubkey(certificate.get(), subjectKey);

  X509V3_CTX context;
  // The context names the issuer and the subject so the key-identifier extensions can read their
  // keys; the subject key identifier is added first, then the authority key identifier takes the
  // issuer's, which for a root is this certificate's own.
  X509V3_set_ctx(&context, issuer, certificate.get(), nullptr, nullptr, 0);
  addExtension(certificate.get(), &context, NID_subject_key_identifier, "hash");
  addExtension(certificate.get(), &context, NID_authority_key_identifier, "keyid:always");
  // Caller extensions follow the two identifiers, in the caller's order.
  for (const auto& [nid, value] : extensions) {
    addExtension(certificate.get(), &context, nid, value);
  }
  // Signing comes last because the signature covers every field set above; changing the
  // certificate afterwards would invalidate it.
  require(X509_sign(certificate.get(), signer.key, signer.digest) > 0, "signing");
  return certificate;
}

std::string readAll(BIO* bio) {
  char* bytes = nullptr;
  // The pointer refers into the BIO's own buffer, so the bytes are copied into the string before
  // the caller's BioPointer frees the BIO.
  const long count = BIO_get_mem_data(bio, &bytes);
  return std::string(bytes, static_cast<std::size_t>(count));
}

std::string pemOf(X509* certificate) {
  const BioPointer bio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_X509(bio.get(), certificate) == 1, "writing a certificate");
  return readAll(bio.get());
}

std::string pemOf(EVP_PKEY* key) {
  const BioPointer bio(BIO_new(BIO_s_mem()));
  require(PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "writing a key");
  return readAll(bio.get());
}

platform::Data derOf(X509* certificate) {
  unsigned char* bytes = nullptr;
  // With a null output pointer, i2d_X509 allocates the buffer itself, which is why it is released
  // with OPENSSL_free.
  const int count = i2d_X509(certificate, &bytes);
  require(count > 0, "encoding a certificate");
  platform::Data der(bytes, static_cast<std::size_t>(count));
  OPENSSL_free(bytes);
  return der;
}

// Shared by roots and intermediates; with no path length limit, an intermediate can itself issue
// further intermediates.
const std::vector<std::pair<int, std::string>> kAuthorityExtensions = {
    {NID_basic_constraints, "critical,CA:TRUE"},
    {NID_key_usage, "critical,keyCertSign,cRLSign,digitalSignature"},
};

}  // namespace

// Held through shared_ptr<const Material>, so copies of an authority share one immutable key and
// certificate.
struct TestCertificateAuthority::Material {
  KeyPointer key;
  X509Pointer certificate;
  // What a server under this authority sends after its leaf: the
  // intermediates, this one first; empty for a root.
  std::string intermediatesPem;
};

CertificateValidity CertificateValidity::aroundNow() {
  const auto now = std::chrono::system_clock::now();
  // Setting notBefore a day back means a clock running somewhat behind still sees the certificate
  // as already valid.
  return {now - 24h, now + 24h * 365};
}

CertificateValidity CertificateValidity::expired() {
  const auto now = std::chrono::system_clock::now();
  // Valid from 30 days ago until one day ago, so any check now falls after notAfter.
  return {now - 24h * 30, now - 24h};
}

CertificateValidity CertificateValidity::lasting(int days) {
  const auto notBefore = std::chrono::system_clock::now() - 24h;
  // notAfter minus notBefore is exactly `days` days, e.g. 826 for the leaf just past 825 days.
  return {notBefore, notBefore + 24h * days};
}

TestCertificateAuthority::TestCertificateAuthority(std::shared_ptr<const Material> material)
    : material_(std::move(material)) {}

TestCertificateAuthority TestCertificateAuthority::createRoot(const std::string& commonName,
                                                              CertificateValidity validity) {
  KeyPointer key = makeKey();
  // A root signs with its own key, and its Material carries no intermediates.
  X509Pointer certificate =
      makeCertificate(key.get(), commonName, {nullptr, key.get()}, validity, kAuthorityExtensions);
  return TestCertificateAuthority(
      std::make_shared<const Material>(Material{std::move(key), std::move(certificate), ""}));
}

std::optional<TestCertificateAuthority> TestCertificateAuthority::readRoot(const std::string& rootPem) {
  // Each call opens a fresh read-only BIO over the same text, so the key and the certificate are
  // each searched from the start and may appear in either order.
  const auto reader = [&rootPem] {
    return BioPointer(BIO_new_mem_buf(rootPem.data(), static_cast<int>(rootPem.size())));
  };
  KeyPointer key(PEM_read_bio_PrivateKey(reader().get(), nullptr, nullptr, nullptr));
  X509Pointer certificate(PEM_read_bio_X509(reader().get(), nullptr, nullptr, nullptr));
  // X509_check_private_key rejects a key and certificate that are not a pair; validity dates are
  // not checked, and the intermediates are left empty.
  if (key == nullptr || certificate == nullptr || X509_check_private_key(certificate.get(), key.get()) != 1) {
    return std::nullopt;
  }
  return TestCertificateAuthority(
      std::make_shared<const Material>(Material{std::move(key), std::move(certificate), ""}));
}

std::string TestCertificateAuthority::rootPem() const {
  // Key first, then certificate, though readRoot accepts either order.
  return pemOf(material_->key.get()) + pemOf(material_->certificate.get());
}

TestCertificateAuthority TestCertificateAuthority::createIntermediate(const std::string& commonName) const {
  KeyPointer key = makeKey();
  // Signed with this authority's key, and always valid aroundNow(), whatever this authority's own
  // validity is.
  X509Pointer certificate = makeCertificate(key.get(), commonName, {material_->certificate.get(), material_->key.get()},
                                            CertificateValidity::aroundNow(), kAuthorityExtensions);
  // Prepends the new certificate: under a root the list holds just it, and one level deeper it
  // holds the new certificate, then its parent.
  std::string intermediates = pemOf(certificate.get()) + material_->intermediatesPem;
  return TestCertificateAuthority(
      std::make_shared<const Material>(Material{std::move(key), std::move(certificate), std::move(intermediates)}));
}

TlsIdentity TestCertificateAuthority::issueServerCertificate(const std::vector<std::string>& hosts,
                                                             const ServerCertificateProfile& profile) const {
  KeyPointer key = makeKey(profile.rsaKeyBits);
  // Every leaf is a non-CA certificate whose key usage is digital signature only; the profile adds
  // the extended key usage, and the hosts add the alternative names.
  std::vector<std::pair<int, std::string>> extensions = {
      {NID_basic_constraints, "critical,CA:FALSE"},
      {NID_key_usage, "critical,digitalSignature"},
  };
  if (profile.extendedKeyUsage) {
    extensions.emplace_back(NID_ext_key_usage, *profile.extendedKeyUsage);
  }
  // With no hosts, the leaf has no alternative names and its common name is "no host".
  if (!hosts.empty()) {
    extensions.emplace_back(NID_subject_alt_name, alternativeNames(hosts));
  }
  const Signer signer{material_->certificate.get(), material_->key.get(),
                      profile.signedWithSha1 ? EVP_sha1() : EVP_sha256()};
  X509Pointer leaf =
      makeCertificate(key.get(), hosts.empty() ? "no host" : hosts.front(), signer, profile.validity, extensions);
  // The chain is the leaf PEM followed by this authority's intermediates, so a leaf issued
  // directly by a root carries only itself.
  return TlsIdentity{pemOf(leaf.get()) + material_->intermediatesPem, pemOf(key.get()), derOf(leaf.get())};
}

platform::Data TestCertificateAuthority::certificateDer() const { return derOf(material_->certificate.get()); }

std::string TestCertificateAuthority::certificatePem() const { return pemOf(material_->certificate.get()); }

}  // namespace morvik::testing
