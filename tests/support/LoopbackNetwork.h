#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/TestPki.h"

namespace morvik::testing {

// The network a test talks to: a fresh test PKI, an HTTPS fixture server
// presenting the shipped leaf for the stand hosts, those hosts mapped to it,
// the test system roots configured, and every other host refused, so nothing
// leaves the machine. When destroyed it stops the server and undoes the host
// map and the roots; hosts stay refused. One at a time.
class LoopbackNetwork {
public:
  static constexpr const char* kIdentityHost = "id.stand.test";
  static constexpr const char* kCabinetHost = "cabinet.stand.test";

  explicit LoopbackNetwork(std::vector<std::string> hosts = {kIdentityHost, kCabinetHost});
  ~LoopbackNetwork();
  LoopbackNetwork(const LoopbackNetwork&) = delete;
  LoopbackNetwork& operator=(const LoopbackNetwork&) = delete;

  const TestPki& pki() const { return pki_; }
  HttpsFixtureServer& server() { return *server_; }

  // "https://<host><path>"
  static std::string url(const std::string& host, const std::string& path);

private:
  std::vector<std::string> hosts_;
  TestPki pki_;
  std::unique_ptr<HttpsFixtureServer> server_;
};

}  // namespace morvik::testing
