#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/swift/Result.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/TestCertificateAuthority.h"
#include "tools/stand/StandOptions.h"

namespace morvik::stand {

// The running stand: the identity server, the cabinet server, the
// click-stream collector and a partner's site, each an HTTPS server on
// 127.0.0.1 with its own port, all presenting one certificate from the stand
// authority that names the four hosts and 127.0.0.1. The identity server
// and the partner's site share the tokens the identity server issued. The servers answer on their own threads;
// the object is used from one thread. Stops when destroyed. Made by start();
// not copyable.
class Stand {
public:
  // The failure says which listener could not start.
  static platform::Result<std::unique_ptr<Stand>, std::string> start(
      const StandOptions& options, const testing::TestCertificateAuthority& authority);
  ~Stand();
  Stand(const Stand&) = delete;
  Stand& operator=(const Stand&) = delete;

  // One line per listener: its name, its address and the host name the SDK
  // uses for it, e.g. "identity https://127.0.0.1:40123 id.stand.test".
  std::string listenerLines() const;
  // What the collector received so far (Collector::receivedLines).
  std::string collectorReceivedLines() const;

  // Ends every connection and stops listening. Idempotent.
  void stop();

private:
  struct Listener {
    std::string name;
    std::string host;
    std::unique_ptr<testing::HttpsFixtureServer> server;
  };
  enum ListenerIndex { identity, cabinet, collector, partner };

  explicit Stand(std::vector<Listener> listeners) : listeners_(std::move(listeners)) {}

  // In ListenerIndex order.
  std::vector<Listener> listeners_;
};

}  // namespace morvik::stand
