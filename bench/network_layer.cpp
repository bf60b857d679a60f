// One small HTTPS request on a kept-alive loopback connection: through the
// network layer (a data task on the main loop's engine, as the SDK's session
// runs them, the completion on the main queue) against a bare, reused libcurl
// handle doing the same request on the calling thread, in turn several times;
// the last line is the ratio of their medians, which should stay within 1.15.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/InterleavedComparison.h"
#include "bench/ReusedCurlHandle.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/urlsession/URLSession.h"
#include "platform/foundation/urlsession/URLSessionDataTask.h"
#include "platform/foundation/urlsession/URLSessionTestHooks.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"
#include "tools/https-fixtures/TestPki.h"

namespace {

using morvik::testing::FixtureAnswer;
using morvik::testing::HttpsFixtureServer;
using morvik::testing::TestPki;

constexpr const char* kHost = "id.stand.test";
constexpr const char* kURL = "https://id.stand.test/ping";

// The fixture server answering /ping, shared by both benchmarks.
struct Stand {
  Stand() : pki({kHost}), server(HttpsFixtureServer::start(pki.shippedLeaf())) {
    server->answer("/ping", FixtureAnswer::json(200, std::string(200, 'x')));
    platform::URLSessionTestHooks::mapHost(kHost, server->port());
  }
  TestPki pki;
  std::unique_ptr<HttpsFixtureServer> server;
};

Stand& stand() {
  static auto* shared = new Stand;
  return *shared;
}

void BM_BareReusedCurlHandle(benchmark::State& state) {
  Stand& shared = stand();
  ReusedCurlHandle handle(kURL, kHost, shared.server->port(), shared.pki.shippedRoot().certificatePem());
  const std::size_t connectionsBefore = shared.server->connectionCount();
  for (auto _ : state) {
    if (!handle.get()) {
      state.SkipWithError("the bare request failed");
      break;
    }
  }
  state.counters["handshakes"] = static_cast<double>(shared.server->connectionCount() - connectionsBefore);
}
BENCHMARK(BM_BareReusedCurlHandle)->UseRealTime();

// Vouches for the server's chain, as the SDK's delegate does for its stand.
class Vouching : public platform::URLSessionDelegate {
public:
  void urlSessionDidReceiveChallenge(platform::URLSession&, const platform::URLAuthenticationChallenge& challenge,
                                     platform::URLSessionChallengeCompletionHandler completionHandler) override {
    completionHandler(platform::URLSessionAuthChallengeDisposition::useCredential,
                      std::make_shared<platform::URLCredential>(challenge.protectionSpace().serverTrust()));
  }
};

void BM_URLSessionDataTask(benchmark::State& state) {
  Stand& shared = stand();
  const std::size_t connectionsBefore = shared.server->connectionCount();
  platform::MainLoop& loop = platform::MainLoop::shared();
  loop.reset(platform::Clock::Mode::real);
  platform::URLSessionConfiguration configuration = platform::URLSessionConfiguration::defaultConfiguration();
  configuration.requestsOnMainLoop = true;  // as the SDK's session
  const auto session = platform::URLSession::make(configuration, std::make_shared<Vouching>());
  const platform::URLRequest request(*platform::URL::fromString(kURL));
  for (auto _ : state) {
    bool done = false;
    bool failed = false;
    session
        ->dataTask(request,
                   [&](auto, auto, auto error) {
                     done = true;
                     failed = error.has_value();
                   })
        ->resume();
    loop.pumpUntil([&] { return done; }, std::chrono::seconds(10));
    if (failed || !done) {
      state.SkipWithError("the data task failed");
      break;
    }
  }
  state.counters["handshakes"] = static_cast<double>(shared.server->connectionCount() - connectionsBefore);
}
BENCHMARK(BM_URLSessionDataTask)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "BM_URLSessionDataTask", "BM_BareReusedCurlHandle", "URLSession/RawCurl");
}
