#include "tools/stand/Stand.h"

#include <memory>

#include "tools/stand/CabinetServer.h"
#include "tools/stand/Collector.h"
#include "tools/stand/IdentityServer.h"
#include "tools/stand/PartnerSite.h"
#include "tools/stand/TokenBook.h"

namespace morvik::stand {

// Stopping here means every server is stopped before listeners_ and its servers are destroyed.
Stand::~Stand() { stop(); }

platform::Result<std::unique_ptr<Stand>, std::string> Stand::start(const StandOptions& options,
                                                                   const testing::TestCertificateAuthority& authority) {
  using Started = platform::Result<std::unique_ptr<Stand>, std::string>;
  const testing::TlsIdentity certificate = authority.issueServerCertificate(
      {options.identity.host, options.cabinet.host, options.collector.host, options.partner.host, "127.0.0.1"});
  std::vector<Listener> listeners;
  // The order of this list must match ListenerIndex, because listeners_[identity] and the others
  // index by position.
  for (const auto& [name, listener] :
       {std::pair{"identity", options.identity}, std::pair{"cabinet", options.cabinet},
        std::pair{"collector", options.collector}, std::pair{"partner", options.partner}}) {
    auto server = testing::HttpsFixtureServer::start(certificate, listener.port);
    // On a failed port, the servers already started are released along with the local vector.
    if (!server) {
      return Started::failure(std::string("the ") + name +
                              " server cannot listen on 127.0.0.1:" + std::to_string(listener.port));
    }
    listeners.push_back({name, listener.host, std::move(server)});
  }
  // The route table is moved into the handler, so each server owns its table for as long as the
  // handler lives.
  const auto serve = [](testing::HttpsFixtureServer& server, RouteTable routes) {
    server.setFallbackHandler(
        [routes = std::move(routes)](const testing::RecordedRequest& request) { return routes.answer(request); });
  };
  // Shared, because the identity and partner handlers both keep it, so it lives as long as the
  // longer of the two.
  const auto tokens = std::make_shared<TokenBook>();
  serve(*listeners[identity].server, identityRoutes(options, *listeners[identity].server, tokens));
  serve(*listeners[cabinet].server, cabinetRoutes(options));
  serve(*listeners[collector].server, Collector::routes(*listeners[collector].server));
  serve(*listeners[partner].server, PartnerSite::routes(tokens));
  return Started::success(std::unique_ptr<Stand>(new Stand(std::move(listeners))));
}

std::string Stand::listenerLines() const {
  std::string lines;
  for (const auto& listener : listeners_) {
    // port() gives the bound port, so a listener asked for port 0 shows the port actually picked.
    const std::string address = "https://127.0.0.1:" + std::to_string(listener.server->port());
    lines += listener.name + " " + address + " " + listener.host + "\n";
  }
  return lines;
}

std::string Stand::collectorReceivedLines() const {
  return Collector::receivedLines(listeners_[collector].server->requests());
}

void Stand::stop() {
  for (const auto& listener : listeners_) {
    listener.server->stop();
  }
}

}  // namespace morvik::stand
