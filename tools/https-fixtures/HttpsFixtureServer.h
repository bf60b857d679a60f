#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/https-fixtures/FixtureAnswer.h"
#include "tools/https-fixtures/RecordedRequest.h"
#include "tools/https-fixtures/TlsIdentity.h"

namespace morvik::testing {

// An HTTPS/1.1 server on 127.0.0.1 for the network tests and the local stand:
// answers are scripted per path (or computed by a handler), every request is
// recorded as received, and the certificate is chosen by the server name the
// client asks for. Connections are kept alive between requests.
//
// An accept thread and a thread per connection serve; scripting and reading
// the record are thread-safe. The server stops when destroyed, ending
// connections stalled on purpose. Made by start(); not copyable.
class HttpsFixtureServer {
public:
  using Handler = std::function<FixtureAnswer(const RecordedRequest&)>;

  // Listens on `port` (0: any free port); nullptr when it cannot.
  static std::unique_ptr<HttpsFixtureServer> start(const TlsIdentity& defaultIdentity, std::uint16_t port = 0);
  ~HttpsFixtureServer();
  HttpsFixtureServer(const HttpsFixtureServer&) = delete;
  HttpsFixtureServer& operator=(const HttpsFixtureServer&) = delete;

  std::uint16_t port() const;

  // Presented to clients asking for `serverName`; false when the identity
  // does not load.
  bool addIdentity(const std::string& serverName, const TlsIdentity& identity);

  // The answer to every request whose target, or else whose path, is `target`.
  void answer(const std::string& target, FixtureAnswer answer);
  // Answers requests nothing was scripted for; without it they get a 404.
  void setFallbackHandler(Handler handler);

  std::vector<RecordedRequest> requests() const;
  // TCP connections accepted so far (each one a TLS handshake).
  std::size_t connectionCount() const;

  // Stops accepting and ends every connection. Idempotent.
  void stop();

private:
  class Implementation;
  explicit HttpsFixtureServer(std::unique_ptr<Implementation> implementation);

  std::unique_ptr<Implementation> implementation_;
};

}  // namespace morvik::testing
