#pragma once

#include <memory>
#include <vector>

#include "core/network/session/CertificatesServiceProtocol.h"
#include "platform/foundation/Data.h"

namespace morvik {

// Evaluates a server's chain for its host with every ".der" certificate at
// the top of the SDK's resource bundle added as an anchor beside the
// system's trusted roots: a chain to a shipped certificate passes, and so
// does one the system trusts. This widens trust for the stand's hosts; it
// does not restrict them to the shipped certificates.
//
// The certificate files are read once per process, on first use by any
// instance, like the resource bundle they ship in. Thread-safe.
class CertificatesService final : public CertificatesServiceProtocol {
public:
  std::shared_ptr<platform::URLCredential> checkServerTrust(
      const platform::URLAuthenticationChallenge& challenge) override;

  // The bytes of each shipped certificate file, in the bundle's order; files
  // that cannot be read are left out.
  static const std::vector<platform::Data>& localCertificates();
  // For tests that run many cases in one process: the next use reads the
  // files again. Main thread only, with no challenge in flight.
  static void resetForTesting();
};

}  // namespace morvik
