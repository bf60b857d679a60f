#pragma once

// One host of the production stand, as the SDK's own bundle names it, served
// by the HTTPS fixture server on loopback: the server's leaf trusted as a
// system root, the host mapped to it, and the SDK's resource bundle as the
// build made it the main bundle. Benchmarks keep one for the process.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/security/SecurityTestHooks.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/TestPki.h"

namespace bench {

struct LoopbackStand {
  explicit LoopbackStand(const std::string& host)
      : pki({host}), server(morvik::testing::HttpsFixtureServer::start(pki.systemLeaf())) {
    platform::URLSessionTestHooks::mapHost(host, server->port());
    platform::SecurityTestHooks::setSystemAnchorsPath(pki.systemAnchorsFile());
    platform::Bundle::setMainBundlePath(std::filesystem::path(MORVIK_RESOURCE_BUNDLE_DIR).parent_path());
  }

  morvik::testing::TestPki pki;
  std::unique_ptr<morvik::testing::HttpsFixtureServer> server;
};

}  // namespace bench
