#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/https-fixtures/TestCertificateAuthority.h"
#include "tools/https-fixtures/TlsIdentity.h"

namespace morvik::testing {

// A leaf whose chain holds but which the platform refuses for a TLS server.
struct NonCompliantLeaf {
  std::string flaw;
  TlsIdentity identity;
};

// The certificates the network tests and the local stand present, made fresh
// at start: a "shipped" root (its DER goes into the SDK's bundle) with an
// intermediate, a "system" root (written as the system's trusted roots), and
// a root nobody trusts. Leaves name the given hosts and serve TLS. Owns a
// temporary folder for its files, removed with it. Not copyable.
class TestPki {
public:
  explicit TestPki(std::vector<std::string> hosts);
  ~TestPki();
  TestPki(const TestPki&) = delete;
  TestPki& operator=(const TestPki&) = delete;

  const TestCertificateAuthority& shippedRoot() const { return shippedRoot_; }
  const TestCertificateAuthority& shippedIntermediate() const { return shippedIntermediate_; }
  const TestCertificateAuthority& systemRoot() const { return systemRoot_; }
  const TestCertificateAuthority& untrustedRoot() const { return untrustedRoot_; }

  // Leaves for the hosts: under the shipped intermediate (its chain carries
  // the intermediate), under the system root, and under the untrusted root.
  const TlsIdentity& shippedLeaf() const { return shippedLeaf_; }
  const TlsIdentity& systemLeaf() const { return systemLeaf_; }
  const TlsIdentity& untrustedLeaf() const { return untrustedLeaf_; }
  // Under the shipped intermediate, but expired, or naming another host.
  const TlsIdentity& expiredLeaf() const { return expiredLeaf_; }
  const TlsIdentity& wrongHostLeaf() const { return wrongHostLeaf_; }
  // One leaf for the hosts of each kind the platform refuses for a TLS
  // server (an RSA key under 2048 bits, a SHA-1 signature, an extended key
  // usage without serverAuth or none at all, a validity over 825 days),
  // under `issuer`. Made on each call, so only the tests that use them wait
  // for their keys.
  std::vector<NonCompliantLeaf> nonCompliantLeaves(const TestCertificateAuthority& issuer) const;

  // A PEM file with the system root, to configure as the system's trusted roots.
  const std::filesystem::path& systemAnchorsFile() const { return systemAnchorsFile_; }
  // Writes the shipped root's DER as `name` into `folder` (a bundle's resources).
  std::filesystem::path writeShippedRootDer(const std::filesystem::path& folder, const std::string& name) const;

private:
  std::vector<std::string> hosts_;
  std::filesystem::path folder_;
  TestCertificateAuthority shippedRoot_;
  TestCertificateAuthority shippedIntermediate_;
  TestCertificateAuthority systemRoot_;
  TestCertificateAuthority untrustedRoot_;
  TlsIdentity shippedLeaf_;
  TlsIdentity systemLeaf_;
  TlsIdentity untrustedLeaf_;
  TlsIdentity expiredLeaf_;
  TlsIdentity wrongHostLeaf_;
  std::filesystem::path systemAnchorsFile_;
};

}  // namespace morvik::testing
