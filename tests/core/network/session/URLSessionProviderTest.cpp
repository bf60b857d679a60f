/*
 * Exercises the session's server-trust handling against local HTTPS fixture servers whose host
 * names the test hooks map to their ports. The ping helper starts a fresh server per request,
 * sends a GET through NetworkClient and waits on the test clock for the completion record, so each
 * row gets its own TLS handshake. The rows show the shipped certificates act as extra trust
 * anchors only for exact stand host names while system trust still applies to every host; other
 * challenge types go to default handling, and the shipped certificates are read once per process.
 */
#include "core/network/session/URLSessionProvider.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/network/NetworkClient.h"
#include "core/network/catalogue/LinkLoadRequest.h"
#include "core/network/session/CertificatesService.h"
#include "core/resources/ResourceBundle.h"
#include "platform/foundation/urlsession/URLError.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/security/SecCertificate.h"
#include "platform/security/SecPolicy.h"
#include "tests/core/network/NetworkTesting.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik {
namespace {

using testing::CompletionRecord;
using testing::FixtureAnswer;
using testing::HttpsFixtureServer;
using testing::TlsIdentity;

class URLSessionProviderTest : public testing::StandNetworkTest {
protected:
  // GETs "/ping" on `host` from a fresh server presenting `identity`, so no
  // connection of an earlier request is reused.
  std::shared_ptr<CompletionRecord<EmptyResponse>> ping(const std::string& host, const TlsIdentity& identity,
                                                        const std::string& port = "") {
    // Servers are kept in servers_ so each stays up until the fixture ends, not only for this
    // call.
    servers_.push_back(HttpsFixtureServer::start(identity));
    servers_.back()->answer("/ping", FixtureAnswer::json(200, "{}"));
    // Sends the host to this server's local port, so the URL keeps the real host name that trust
    // is checked against.
    platform::URLSessionTestHooks::mapHost(host, servers_.back()->port());
    auto record = std::make_shared<CompletionRecord<EmptyResponse>>();
    // The optional port suffix, such as :8097, lands between the host and the path.
    client_->send<EmptyResponse>(LinkLoadRequest("https://" + host + port + "/ping", 5.0), record->completion());
    record->waitFor(clock);
    return record;
  }

private:
  std::shared_ptr<NetworkClient> client_ = NetworkClient::make();
  std::vector<std::unique_ptr<HttpsFixtureServer>> servers_;
};

TEST_F(URLSessionProviderTest, TheShippedCertificatesAreExtraAnchorsForTheStandsOwnHostsOnly) {
  const auto& pki = network.pki();
  const struct {
    const char* name;
    std::string host;
    std::string port;
    const TlsIdentity& identity;
    bool passes;
  } rows[] = {
      {"the stand's identity host, shipped CA", kIdentityHost, "", pki.shippedLeaf(), true},
      {"the stand's cabinet host, shipped CA", kCabinetHost, "", pki.shippedLeaf(), true},
      {"the stand's collector on its port, shipped CA", kAnalyticsHost, ":8097", pki.shippedLeaf(), true},
      {"the stand's identity host, a CA nobody trusts", kIdentityHost, "", pki.untrustedLeaf(), false},
      {"the stand's identity host, a system-trusted CA", kIdentityHost, "", pki.systemLeaf(), true},
      {"the stand's identity host, an expired shipped leaf", kIdentityHost, "", pki.expiredLeaf(), false},
      {"the stand's identity host, a shipped leaf for another host", kIdentityHost, "", pki.wrongHostLeaf(), false},
      {"another stand's host, shipped CA", kProductionIdentityHost, "", pki.shippedLeaf(), false},
      {"another stand's host, a system-trusted CA", kProductionIdentityHost, "", pki.systemLeaf(), true},
      {"a host differing only in case, shipped CA", "ID.ift.stand.test", "", pki.shippedLeaf(), false},
  };
  // A row passes only when the leaf chains to a system root, or to the shipped root on a stand
  // host spelled exactly as configured; an expired leaf or one issued for another host fails even
  // there, and an upper-case host is not matched.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto record = ping(row.host, row.identity, row.port);
    // The completion must fire exactly once, pass or fail.
    EXPECT_EQ(record->calls, 1);
    if (row.passes) {
      EXPECT_EQ(record->result, (platform::Result<EmptyResponse, NetworkRequestError>::success({})));
    } else {
      // A rejected certificate reaches callers as a plain connection error; the URL error code
      // beneath it is checked separately.
      EXPECT_EQ(record->result, (platform::Result<EmptyResponse, NetworkRequestError>::failure(
                                    NetworkRequestError::internetConnectionError())));
      ASSERT_TRUE(record->error);
      EXPECT_EQ(record->error->code(), platform::NSURLErrorServerCertificateUntrusted);
    }
  }
}

TEST_F(URLSessionProviderTest, OtherChallengesOnAStandHostAreLeftToTheSystem) {
  const platform::URLAuthenticationChallenge clientCertificate(
      platform::URLProtectionSpace(kIdentityHost, 443, "https", platform::NSURLAuthenticationMethodClientCertificate));
  std::optional<platform::URLSessionAuthChallengeDisposition> disposition;
  // Starts non-null, so the null check below shows the handler itself passed no credential.
  std::shared_ptr<platform::URLCredential> credential = std::make_shared<platform::URLCredential>(nullptr);
  URLSessionProvider::handleServerTrust(clientCertificate, [&](auto answered, auto given) {
    disposition = answered;
    credential = std::move(given);
  });
  EXPECT_EQ(disposition, platform::URLSessionAuthChallengeDisposition::performDefaultHandling);
  EXPECT_EQ(credential, nullptr);
}

TEST_F(URLSessionProviderTest, TheShippedCertificatesAreTheBundlesDerFilesReadOncePerProcess) {
  // Exactly one DER file is bundled, and it is the fixture's shipped root.
  ASSERT_EQ(CertificatesService().localCertificates().size(), 1U);
  EXPECT_EQ(CertificatesService().localCertificates().front(), network.pki().shippedRoot().certificateDer());

  // Every challenge makes a service of its own; none reads the files again.
  ASSERT_TRUE(std::filesystem::remove(ResourceBundle::resourcesBundle()->bundlePath() / "stand-root.der"));
  // Still one after the file is gone, so the list was kept from its first read; the ping shows
  // that kept root still anchors trust.
  EXPECT_EQ(CertificatesService().localCertificates().size(), 1U);
  EXPECT_EQ(ping(kIdentityHost, network.pki().shippedLeaf())->result,
            (platform::Result<EmptyResponse, NetworkRequestError>::success({})));
}

// The product bundle, as built, ships no certificate.
class UnshippedCertificatesTest : public testing::SdkTest {
protected:
  // Serves only the prom identity host, on which a system-trusted leaf is presented below.
  testing::LoopbackNetwork network{{"id.morvik-prom.example"}};
};

TEST_F(UnshippedCertificatesTest, WithoutShippedCertificatesASystemTrustedStandHostStillPasses) {
  // With no local certificates the trust check must still accept a leaf the system trusts.
  EXPECT_TRUE(CertificatesService().localCertificates().empty());
  auto server = HttpsFixtureServer::start(network.pki().systemLeaf());
  server->answer("/ping", FixtureAnswer::json(200, "{}"));
  platform::URLSessionTestHooks::mapHost("id.morvik-prom.example", server->port());
  const auto client = NetworkClient::make();
  auto record = std::make_shared<CompletionRecord<EmptyResponse>>();
  client->send<EmptyResponse>(LinkLoadRequest("https://id.morvik-prom.example/ping", 5.0), record->completion());
  record->waitFor(clock);
  EXPECT_EQ(record->result, (platform::Result<EmptyResponse, NetworkRequestError>::success({})));
}

}  // namespace
}  // namespace morvik
