/*
 * Tests SecTrust evaluation against a TestPki holding a shipped root and intermediate, a system
 * root, and leaves issued under them. Each test installs the PKI's anchors file as the system's.
 * trustFor builds a leaf-plus-shipped-intermediate chain with an SSL server policy for a host.
 * Tests then set anchors, anchors-only, policies or a verify date, and check the boolean result
 * and the NSError code. Setting anchor certificates makes evaluation trust only those anchors
 * until SecTrustSetAnchorCertificatesOnly(false) adds the system roots back.
 */
#include "platform/security/SecTrust.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/security/SecurityTestHooks.h"
#include "tools/https-fixtures/TestPki.h"

namespace platform {
namespace {

using morvik::testing::TestPki;
using morvik::testing::TlsIdentity;

constexpr const char* kHost = "id.stand.test";

class SecTrustTest : public ::testing::Test {
protected:
  // Each test points the system anchors at the PKI's own file, and TearDown clears the path with
  // an empty value.
  void SetUp() override { SecurityTestHooks::setSystemAnchorsPath(pki_.systemAnchorsFile()); }
  void TearDown() override { SecurityTestHooks::setSystemAnchorsPath({}); }

  // Parses one DER certificate; a null result is recorded as a test failure but is still returned.
  static SecCertificateRef certificate(const Data& der) {
    auto certificate = SecCertificateCreateWithData(der);
    EXPECT_NE(certificate, nullptr);
    return certificate;
  }

  // The chain a server under the shipped intermediate sends.
  SecTrustRef trustFor(const TlsIdentity& leaf, std::optional<std::string> host = kHost) const {
    SecTrustRef trust;
    // The policy's true argument selects server checks; a host of std::nullopt skips the name
    // check, as the host-name test shows.
    EXPECT_EQ(SecTrustCreateWithCertificates(
                  {certificate(leaf.leafDer), certificate(pki_.shippedIntermediate().certificateDer())},
                  {SecPolicyCreateSSL(true, std::move(host))}, &trust),
              errSecSuccess);
    return trust;
  }

  TestPki pki_{{kHost, "127.0.0.1"}};
};

TEST_F(SecTrustTest, AnchorsBesideTheSystemRootsDecideAsThePlatformDoes) {
  enum class Anchors { none, shippedRoot, shippedIntermediate };
  const struct {
    const char* name;
    const TlsIdentity& leaf;
    Anchors anchors;
    bool anchorsOnly;
    bool trusted;
  } cases[] = {
      {"shipped chain, shipped root beside the system's", pki_.shippedLeaf(), Anchors::shippedRoot, false, true},
      {"shipped chain, shipped root only", pki_.shippedLeaf(), Anchors::shippedRoot, true, true},
      {"shipped chain, the intermediate as anchor", pki_.shippedLeaf(), Anchors::shippedIntermediate, true, true},
      {"shipped chain, system roots alone", pki_.shippedLeaf(), Anchors::none, false, false},
      {"system chain, system roots alone", pki_.systemLeaf(), Anchors::none, false, true},
      {"system chain, shipped root beside the system's", pki_.systemLeaf(), Anchors::shippedRoot, false, true},
      {"system chain, shipped root only", pki_.systemLeaf(), Anchors::shippedRoot, true, false},
      {"untrusted chain, shipped root beside the system's", pki_.untrustedLeaf(), Anchors::shippedRoot, false, false},
  };
  for (const auto& row : cases) {
    const SecTrustRef trust = trustFor(row.leaf);
    if (row.anchors != Anchors::none) {
      const auto& authority = row.anchors == Anchors::shippedRoot ? pki_.shippedRoot() : pki_.shippedIntermediate();
      // Anchors-only is set after the anchors, because setting anchors switches anchors-only on;
      // with only the shipped root, the system-issued leaf fails, and an intermediate as anchor is
      // enough to end the chain.
      ASSERT_EQ(SecTrustSetAnchorCertificates(trust, {certificate(authority.certificateDer())}), errSecSuccess);
      ASSERT_EQ(SecTrustSetAnchorCertificatesOnly(trust, row.anchorsOnly), errSecSuccess);
    }
    std::optional<NSError> error;
    EXPECT_EQ(SecTrustEvaluateWithError(trust, &error), row.trusted) << row.name;
    // An error comes back exactly when evaluation fails.
    EXPECT_EQ(error.has_value(), !row.trusted) << row.name;
  }
}

TEST_F(SecTrustTest, SettingAnchorsTrustsOnlyThemUntilToldOtherwise) {
  const SecTrustRef trust = trustFor(pki_.systemLeaf());
  ASSERT_TRUE(SecTrustEvaluateWithError(trust, nullptr));

  SecTrustSetAnchorCertificates(trust, {certificate(pki_.shippedRoot().certificateDer())});
  EXPECT_FALSE(SecTrustEvaluateWithError(trust, nullptr));

  SecTrustSetAnchorCertificatesOnly(trust, false);
  EXPECT_TRUE(SecTrustEvaluateWithError(trust, nullptr));
}

TEST_F(SecTrustTest, FailuresSayWhy) {
  const SecCertificateRef shippedRoot = certificate(pki_.shippedRoot().certificateDer());
  const struct {
    const char* name;
    SecTrustRef trust;
    OSStatus status;
  } cases[] = {
      {"expired leaf", trustFor(pki_.expiredLeaf()), errSecCertificateExpired},
      {"leaf for another host", trustFor(pki_.wrongHostLeaf()), errSecHostNameMismatch},
      {"policy for another host", trustFor(pki_.shippedLeaf(), "ID.stand.test.other"), errSecHostNameMismatch},
      {"policy for the empty host", trustFor(pki_.shippedLeaf(), ""), errSecHostNameMismatch},
      {"untrusted root", trustFor(pki_.untrustedLeaf()), errSecNotTrusted},
  };
  for (const auto& row : cases) {
    // The shipped root plus the system roots would anchor a sound chain, so each row fails only
    // for its named cause.
    SecTrustSetAnchorCertificates(row.trust, {shippedRoot});
    SecTrustSetAnchorCertificatesOnly(row.trust, false);
    std::optional<NSError> error;
    EXPECT_FALSE(SecTrustEvaluateWithError(row.trust, &error)) << row.name;
    ASSERT_TRUE(error.has_value()) << row.name;
    EXPECT_EQ(error->domain(), NSOSStatusErrorDomain) << row.name;
    EXPECT_EQ(error->code(), row.status) << row.name;
    EXPECT_FALSE(error->localizedDescription().empty()) << row.name;
  }
}

TEST_F(SecTrustTest, HostNamesAndAddressesAreCheckedAgainstTheAlternativeNames) {
  const SecCertificateRef shippedRoot = certificate(pki_.shippedRoot().certificateDer());
  const struct {
    std::optional<std::string> host;
    bool trusted;
  } cases[] = {{kHost, true},        {"ID.Stand.Test", true}, {"127.0.0.1", true},
               {"127.0.0.2", false}, {"stand.test", false},   {std::nullopt, true}};
  for (const auto& row : cases) {
    const SecTrustRef trust = trustFor(pki_.shippedLeaf(), row.host);
    SecTrustSetAnchorCertificates(trust, {shippedRoot});
    EXPECT_EQ(SecTrustEvaluateWithError(trust, nullptr), row.trusted) << row.host.value_or("no host");
  }
}

// The rules the platform sets for TLS server certificates hold whether the
// root is an anchor the app set or one of the system's.
TEST_F(SecTrustTest, TheSslPolicyRefusesLeavesThePlatformDoesNotAcceptForServers) {
  const SecCertificateRef shippedRoot = certificate(pki_.shippedRoot().certificateDer());
  const struct {
    const char* road;
    const morvik::testing::TestCertificateAuthority& issuer;
    std::vector<SecCertificateRef> anchors;
  } roads[] = {
      {"app-set anchor", pki_.shippedIntermediate(), {shippedRoot}},
      {"system root", pki_.systemRoot(), {}},
  };
  for (const auto& road : roads) {
    // Each leaf breaks one server rule, named by its flaw, and is issued either under the shipped
    // intermediate or directly under the system root.
    for (const auto& leaf : pki_.nonCompliantLeaves(road.issuer)) {
      const SecTrustRef trust = trustFor(leaf.identity);
      if (!road.anchors.empty()) {
        SecTrustSetAnchorCertificates(trust, road.anchors);
        SecTrustSetAnchorCertificatesOnly(trust, false);
      }
      std::optional<NSError> error;
      EXPECT_FALSE(SecTrustEvaluateWithError(trust, &error)) << road.road << ", " << leaf.flaw;
      // A missing error reads as errSecSuccess, so the comparison fails instead of dereferencing
      // an empty optional.
      EXPECT_EQ(error ? error->code() : errSecSuccess, errSecNotTrusted) << road.road << ", " << leaf.flaw;

      // The chain itself holds: only the SSL policy refuses it.
      SecTrustSetPolicies(trust, std::vector<SecPolicyRef>{});
      EXPECT_TRUE(SecTrustEvaluateWithError(trust, nullptr)) << road.road << ", " << leaf.flaw;
    }
  }
}

TEST_F(SecTrustTest, TheSslPolicyAcceptsLeavesAtItsLimits) {
  using morvik::testing::CertificateValidity;
  const struct {
    const char* name;
    TlsIdentity leaf;
  } cases[] = {
      {"RSA key of 2048 bits", pki_.systemRoot().issueServerCertificate({kHost}, {.rsaKeyBits = 2048})},
      {"valid for 825 days",
       pki_.systemRoot().issueServerCertificate({kHost}, {.validity = CertificateValidity::lasting(825)})},
  };
  // Each leaf sits at the edge the test name gives and must still be accepted; the error text is
  // printed to show why one was not.
  for (const auto& row : cases) {
    std::optional<NSError> error;
    EXPECT_TRUE(SecTrustEvaluateWithError(trustFor(row.leaf), &error))
        << row.name << ": " << (error ? error->localizedDescription() : "");
  }
}

TEST_F(SecTrustTest, AVerifyDateBeforeTheCertificatesFails) {
  const SecTrustRef trust = trustFor(pki_.shippedLeaf());
  SecTrustSetAnchorCertificates(trust, {certificate(pki_.shippedRoot().certificateDer())});
  ASSERT_TRUE(SecTrustEvaluateWithError(trust, nullptr));

  SecTrustSetVerifyDate(trust,
                        Date::fromTimeIntervalSince1970(static_cast<TimeInterval>(std::time(nullptr)) - 30 * 86400));
  std::optional<NSError> error;
  EXPECT_FALSE(SecTrustEvaluateWithError(trust, &error));
  EXPECT_EQ(error->code(), errSecCertificateExpired);
}

TEST_F(SecTrustTest, CreationNeedsACertificate) {
  SecTrustRef trust;
  // Both an empty list and a list holding only nullptr fail with errSecParam and leave trust null;
  // SecTrustSetPolicies on that null trust also returns errSecParam.
  EXPECT_EQ(SecTrustCreateWithCertificates({}, {}, &trust), errSecParam);
  EXPECT_EQ(SecTrustCreateWithCertificates({nullptr}, {}, &trust), errSecParam);
  EXPECT_EQ(trust, nullptr);
  EXPECT_EQ(SecTrustSetPolicies(trust, SecPolicyCreateSSL(true, kHost)), errSecParam);
}

TEST(SecCertificateTest, OnlyExactlyOneDerCertificateIsACertificate) {
  const auto root = morvik::testing::TestCertificateAuthority::createRoot("root");
  const Data der = root.certificateDer();
  const SecCertificateRef certificate = SecCertificateCreateWithData(der);
  ASSERT_NE(certificate, nullptr);
  EXPECT_EQ(SecCertificateCopyData(certificate), der);

  // Only one exact DER encoding is accepted: empty bytes, text, one byte short, one byte extra, or
  // the same certificate as PEM all give nullptr.
  Data withTrailingByte = der;
  withTrailingByte.append("\0", 1);
  const Data truncated(der.bytes(), der.count() - 1);
  for (const Data& bytes : {Data(), Data::fromString("not a certificate"), truncated, withTrailingByte,
                            Data::fromString(root.certificatePem())}) {
    // The byte count identifies the failing input in the message.
    EXPECT_EQ(SecCertificateCreateWithData(bytes), nullptr) << bytes.count();
  }
}

}  // namespace
}  // namespace platform
