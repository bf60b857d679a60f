#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tests/support/SpawnedProgram.h"
#include "tools/https-fixtures/TestCertificateAuthority.h"

namespace morvik::testing {

// The local OpenID provider (tools/oidc-provider) run by node as a child
// process for one test, on a free loopback port, over HTTPS with a
// certificate for 127.0.0.1 that the test's authority issues. One native
// client, PKCE with S256 required, the test user "demo" / "demo".
//
//   void SetUp() override { provider = OpenIdProviderProcess::startForTest(); }
//
// The provider lives as long as the object: the destructor stops it and
// waits for it. Its standard input is a pipe held only by this object, so
// it also stops when the test process dies. Its messages go to the test's
// standard error. Its certificate files live in a folder of its own, removed
// with it. Main thread only; owned by the test fixture.
class OpenIdProviderProcess {
public:
  struct Options {
    std::string clientId = "partner-demo";
    std::string redirectURI = "org.morvik.partnerdemo://oidc-callback";
    std::string authorizationPath = "/DravoFront/oidc/zuderuzuro_id/authorize.do";
    // Issues the provider's certificate (a test whose SDK loads its pages
    // passes the authority the SDK trusts); a fresh authority when absent.
    std::optional<TestCertificateAuthority> authority;
  };

  // Starts the provider and waits until it listens. Null when it cannot run:
  // the current test is then skipped (node or the provider's node modules
  // are missing; run scripts/setup) or failed (it did not start).
  static std::unique_ptr<OpenIdProviderProcess> startForTest(const Options& options);
  static std::unique_ptr<OpenIdProviderProcess> startForTest() { return startForTest(Options{}); }
  // Why the provider cannot run on this machine (node or its node modules
  // are missing), or nil; tests that start it some other way skip with it.
  static std::optional<std::string> whyItCannotRun();

  ~OpenIdProviderProcess();
  OpenIdProviderProcess(const OpenIdProviderProcess&) = delete;
  OpenIdProviderProcess& operator=(const OpenIdProviderProcess&) = delete;

  const Options& options() const { return options_; }
  // "https://127.0.0.1:PORT", also the issuer of its tokens.
  const std::string& baseURL() const { return baseURL_; }
  std::string authorizationEndpoint() const { return baseURL_ + options_.authorizationPath; }
  std::string tokenEndpoint() const { return baseURL_ + "/token"; }
  // The certificate of the authority that issued the provider's, PEM: for a
  // client that trusts only it.
  std::filesystem::path authorityFile() const { return folder_ / "authority.pem"; }

private:
  OpenIdProviderProcess(Options options, std::filesystem::path folder);

  Options options_;
  std::filesystem::path folder_;
  std::unique_ptr<SpawnedProgram> program_;
  std::string baseURL_;
};

}  // namespace morvik::testing
