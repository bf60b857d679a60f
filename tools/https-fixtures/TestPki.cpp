/*
 * Builds a fixed set of test authorities and leaves for the given hosts, and writes the system
 * root as a PEM file into a fresh temporary folder. The constructor creates everything, keys
 * included, in member declaration order. The destructor deletes the folder.
 */
#include "tools/https-fixtures/TestPki.h"

#include <fstream>
#include <system_error>

namespace morvik::testing {
namespace {

std::filesystem::path makeFolder() {
  // mkdtemp replaces the XXXXXX in place with a unique suffix and creates the folder; on failure
  // the path is empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "morvik-pki-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

std::filesystem::path writeFile(const std::filesystem::path& file, const void* bytes, std::size_t count) {
  // The temporary stream flushes and closes at the end of the statement; the given path is
  // returned either way.
  std::ofstream(file, std::ios::binary).write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  return file;
}

}  // namespace

// Members initialise in declaration order, so hosts_ and shippedRoot_ exist before the
// intermediate and the leaves that use them; reordering the header's fields would break this.
TestPki::TestPki(std::vector<std::string> hosts)
    : hosts_(std::move(hosts)),
      folder_(makeFolder()),
      shippedRoot_(TestCertificateAuthority::createRoot("Morvik Test Shipped Root")),
      shippedIntermediate_(shippedRoot_.createIntermediate("Morvik Test Shipped Intermediate")),
      systemRoot_(TestCertificateAuthority::createRoot("Morvik Test System Root")),
      untrustedRoot_(TestCertificateAuthority::createRoot("Morvik Test Untrusted Root")),
      shippedLeaf_(shippedIntermediate_.issueServerCertificate(hosts_)),
      systemLeaf_(systemRoot_.issueServerCertificate(hosts_)),
      untrustedLeaf_(untrustedRoot_.issueServerCertificate(hosts_)),
      expiredLeaf_(shippedIntermediate_.issueServerCertificate(hosts_, {.validity = CertificateValidity::expired()})),
      wrongHostLeaf_(shippedIntermediate_.issueServerCertificate({"other-host.invalid"})) {
  const std::string systemPem = systemRoot_.certificatePem();
  systemAnchorsFile_ = writeFile(folder_ / "system-roots.pem", systemPem.data(), systemPem.size());
}

TestPki::~TestPki() {
  // The error_code overload keeps the destructor from throwing; a folder that cannot be removed is
  // left behind.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<NonCompliantLeaf> TestPki::nonCompliantLeaves(const TestCertificateAuthority& issuer) const {
  // Each entry changes one profile field from the defaults, e.g. lasting(826) is one day past 825.
  return {
      {"RSA key of 1024 bits", issuer.issueServerCertificate(hosts_, {.rsaKeyBits = 1024})},
      {"SHA-1 signature", issuer.issueServerCertificate(hosts_, {.signedWithSha1 = true})},
      {"client usage only", issuer.issueServerCertificate(hosts_, {.extendedKeyUsage = "clientAuth"})},
      {"no extended key usage", issuer.issueServerCertificate(hosts_, {.extendedKeyUsage = std::nullopt})},
      {"valid for 826 days", issuer.issueServerCertificate(hosts_, {.validity = CertificateValidity::lasting(826)})},
  };
}

// Writes the shipped root's DER, not the intermediate's.
std::filesystem::path TestPki::writeShippedRootDer(const std::filesystem::path& folder, const std::string& name) const {
  const platform::Data der = shippedRoot_.certificateDer();
  return writeFile(folder / name, der.bytes(), der.count());
}

}  // namespace morvik::testing
