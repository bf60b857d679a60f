#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/swift/Result.h"
#include "tools/https-fixtures/TestCertificateAuthority.h"

namespace morvik::stand {

// The stand's own root certificate authority, kept in the state folder so
// that a partner's resource bundle can ship its certificate once and trust
// every later run. Made with OpenSSL on the first run; when two stands start
// together on an empty folder, the first to store its authority wins and the
// other takes that one. Files in the folder:
//   authority.pem  the key and the certificate (mode 0600);
//   ca.der         the certificate, DER: the bundle's trust anchor;
//   ca.pem         the certificate, PEM: for curl --cacert and the like.
// A value type.
class StandAuthority {
public:
  // Reads or makes the authority and writes its certificate files; the
  // failure says which file could not be read or written.
  static platform::Result<StandAuthority, std::string> openOrCreate(const std::filesystem::path& stateFolder);

  const testing::TestCertificateAuthority& authority() const { return authority_; }
  // Issues a fresh server certificate for 127.0.0.1 and writes it into
  // `folder`: certificate.pem (the chain, PEM) and key.pem (mode 0600), for
  // the local OpenID provider to serve HTTPS with. Nil, or which file could
  // not be written.
  std::optional<std::string> writeLoopbackServerIdentity(const std::filesystem::path& folder) const;
  const std::filesystem::path& certificateDerFile() const { return certificateDerFile_; }

private:
  StandAuthority(testing::TestCertificateAuthority authority, std::filesystem::path certificateDerFile)
      : authority_(std::move(authority)), certificateDerFile_(std::move(certificateDerFile)) {}

  testing::TestCertificateAuthority authority_;
  std::filesystem::path certificateDerFile_;
};

}  // namespace morvik::stand
