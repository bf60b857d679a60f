/*
 * Builds the test network in a fixed order: the PKI from the host list (hosts_ is declared before
 * pki_, so it is already filled), then the server with the PKI's shipped leaf, then each host
 * routed to the server's port, every other host refused, and the system roots taken from the PKI's
 * file. The destructor undoes the host map and the roots but leaves loopback-only on.
 */
#include "tests/support/LoopbackNetwork.h"

#include <cstdio>
#include <cstdlib>

#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "platform/security/SecurityTestHooks.h"

namespace morvik::testing {

LoopbackNetwork::LoopbackNetwork(std::vector<std::string> hosts)
    : hosts_(std::move(hosts)), pki_(hosts_), server_(HttpsFixtureServer::start(pki_.shippedLeaf())) {
  if (!server_) {
    std::fprintf(stderr, "LoopbackNetwork: the HTTPS fixture server did not start\n");
    std::abort();  // every test of this network needs it
  }
  for (const auto& host : hosts_) {
    platform::URLSessionTestHooks::mapHost(host, server_->port());
  }
  platform::URLSessionTestHooks::setLoopbackOnly(true);
  platform::SecurityTestHooks::setSystemAnchorsPath(pki_.systemAnchorsFile());
}

LoopbackNetwork::~LoopbackNetwork() {
  server_->stop();
  platform::URLSessionTestHooks::clearHostMap();
  platform::SecurityTestHooks::setSystemAnchorsPath({});
}

std::string LoopbackNetwork::url(const std::string& host, const std::string& path) { return "https://" + host + path; }

}  // namespace morvik::testing
