/*
 * Keeps the stand's root authority in authority.pem under the state folder. When the file exists
 * it is read; otherwise a new authority is made and published with a hard link, so concurrent
 * first runs settle on one authority. Either way, ca.der and ca.pem are rewritten from the
 * authority's certificate on every run. The same authority also issues loopback server
 * certificates for the OpenID provider.
 */
#include "tools/stand/StandAuthority.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/foundation/AtomicFile.h"

namespace morvik::stand {
namespace {

using platform::AtomicFile;
using testing::CertificateValidity;
using testing::TestCertificateAuthority;
using Opened = platform::Result<StandAuthority, std::string>;
using Authority = platform::Result<TestCertificateAuthority, std::string>;

// Long enough that a shipped trust anchor outlives any use of the stand.
CertificateValidity authorityValidity() {
  using namespace std::chrono_literals;
  // Worked example: validity starts 24 hours before now and ends 3650 days, about ten years, after
  // now.
  const auto now = std::chrono::system_clock::now();
  return {now - 24h, now + 24h * 3650};
}

Authority readAuthority(const std::filesystem::path& file) {
  const auto text = AtomicFile::read(file);
  if (!text) {
    return Authority::failure(file.string() + ": cannot read it");
  }
  auto authority = TestCertificateAuthority::readRoot(*text);
  if (!authority) {
    return Authority::failure(file.string() + ": no matching key and certificate in it (remove it to make a new one)");
  }
  return Authority::success(std::move(*authority));
}

// Makes an authority and publishes it under `file` unless one is there:
// the new one is written beside it and hard-linked into place, which fails
// when another stand got there first.
Authority createAuthority(const std::filesystem::path& file) {
  const TestCertificateAuthority made =
      TestCertificateAuthority::createRoot("Morvik Local Stand Root", authorityValidity());
  // For example "authority.pem.new-4242"; the process id keeps two stands' candidates apart.
  const std::filesystem::path candidate = file.string() + ".new-" + std::to_string(getpid());
  if (!AtomicFile::write(candidate, made.rootPem())) {
    return Authority::failure(candidate.string() + ": cannot write it");
  }
  // link refuses to replace an existing target, which is what makes the first stand to link win.
  const int linked = link(candidate.c_str(), file.c_str());
  // Saved before remove, which may change errno.
  const int linkError = errno;
  std::error_code ignored;
  // The candidate goes in every outcome; after a successful link the contents stay reachable under
  // the final name.
  std::filesystem::remove(candidate, ignored);
  if (linked == 0) {
    return Authority::success(made);
  }
  // Another process linked first: its authority is read and the one made here is dropped.
  if (linkError == EEXIST) {
    return readAuthority(file);
  }
  return Authority::failure(file.string() + ": " + std::strerror(linkError));
}

std::optional<std::string> writeFile(const std::filesystem::path& file, std::string_view contents) {
  if (!AtomicFile::write(file, contents)) {
    return file.string() + ": cannot write it";
  }
  return std::nullopt;
}

}  // namespace

Opened StandAuthority::openOrCreate(const std::filesystem::path& stateFolder) {
  if (!AtomicFile::createPrivateDirectories(stateFolder)) {
    return Opened::failure(stateFolder.string() + ": cannot create the folder");
  }
  const std::filesystem::path file = stateFolder / "authority.pem";
  std::error_code error;
  // If exists reports an error it returns false, so creation is attempted and link then reports
  // any real problem.
  Authority authority = std::filesystem::exists(file, error) ? readAuthority(file) : createAuthority(file);
  if (!authority) {
    return Opened::failure(authority.error());
  }
  const platform::Data der = authority->certificateDer();
  const std::filesystem::path derFile = stateFolder / "ca.der";
  // The DER bytes are passed as a character view of the same buffer.
  if (auto problem = writeFile(derFile, std::string_view(reinterpret_cast<const char*>(der.bytes()), der.count()))) {
    return Opened::failure(*problem);
  }
  if (auto problem = writeFile(stateFolder / "ca.pem", authority->certificatePem())) {
    return Opened::failure(*problem);
  }
  return Opened::success(StandAuthority(std::move(authority).value(), derFile));
}

std::optional<std::string> StandAuthority::writeLoopbackServerIdentity(const std::filesystem::path& folder) const {
  if (!AtomicFile::createPrivateDirectories(folder)) {
    return folder.string() + ": cannot create the folder";
  }
  // Each call makes a new certificate naming only 127.0.0.1.
  const testing::TlsIdentity identity = authority_.issueServerCertificate({"127.0.0.1"});
  if (auto problem = writeFile(folder / "certificate.pem", identity.certificateChainPem)) {
    return problem;
  }
  // The key is written after the certificate, so a failure here leaves certificate.pem already
  // written.
  return writeFile(folder / "key.pem", identity.privateKeyPem);
}

}  // namespace morvik::stand
