// A series of small GETs over HTTPS on a kept-alive loopback connection:
// through the SDK's NetworkService (model, request, log, shared session,
// worker, trust check on the one connection, completion on the main queue,
// status rules, JSON decoding) against a bare, reused libcurl handle doing
// the same requests on the calling thread. Each benchmark makes 1,000
// requests in one run, and the two run in turn several times; the last line
// is the ratio of their medians, which should stay within 1.15. Each arm
// makes one untimed request first, so that neither pays a TLS handshake in
// its timed requests (their "handshakes" counters say 0).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/InterleavedComparison.h"
#include "bench/LoopbackStand.h"
#include "bench/ReusedCurlHandle.h"
#include "core/network/NetworkService.h"
#include "core/settings/StaticStorageService.h"
#include "core/stands/Enviroment.h"
#include "platform/dispatch/MainLoop.h"
#include "platform/foundation/json/KeyedReader.h"

namespace {

using morvik::testing::FixtureAnswer;

// The production stand's cabinet host as the SDK's own bundle names it.
constexpr const char* kHost = "cabinet.morvik-prom.example";
constexpr const char* kURL = "https://cabinet.morvik-prom.example/pages/native";
constexpr int kRequests = 1000;

struct Page {
  std::string title;

  static platform::Result<Page, platform::DecodingError> decode(const platform::Decoder& decoder) {
    platform::KeyedReader reader(decoder);
    Page page{.title = reader.required<std::string>("title")};
    return std::move(reader).result(std::move(page));
  }
};

// The fixture server answering the page with a small JSON body.
bench::LoopbackStand& stand() {
  static auto* shared = [] {
    auto* stand = new bench::LoopbackStand(kHost);
    stand->server->answer("/pages/native", FixtureAnswer::json(200, R"({"title":")" + std::string(180, 'x') + "\"}"));
    return stand;
  }();
  return *shared;
}

void RawCurlReusedHandleGet(benchmark::State& state) {
  bench::LoopbackStand& shared = stand();
  ReusedCurlHandle handle(kURL, kHost, shared.server->port(), shared.pki.systemRoot().certificatePem(),
                          {"Content-Type: application/json"});
  if (!handle.get()) {
    state.SkipWithError("the warming request failed");
    return;
  }
  const std::size_t connectionsBefore = shared.server->connectionCount();
  for (auto _ : state) {
    if (!handle.get()) {
      state.SkipWithError("the bare request failed");
      break;
    }
  }
  state.counters["handshakes"] = static_cast<double>(shared.server->connectionCount() - connectionsBefore);
}
BENCHMARK(RawCurlReusedHandleGet)->Iterations(kRequests)->UseRealTime();

void NetworkServiceNativePageGet(benchmark::State& state) {
  bench::LoopbackStand& shared = stand();
  platform::MainLoop& loop = platform::MainLoop::shared();
  loop.reset(platform::Clock::Mode::real);
  const auto service = std::make_shared<morvik::NetworkService>(
      morvik::NetworkService::makeDefaultUserDefaultsService(), std::make_shared<morvik::StaticStorageService>(),
      morvik::NetworkClient::make());
  // One page load; false when it failed.
  const auto load = [&] {
    bool done = false;
    bool failed = false;
    service->loadNativePage<Page>(kURL, [&](platform::Result<Page, morvik::NetworkRequestError> result) {
      done = true;
      failed = !result;
    });
    loop.pumpUntil([&] { return done; }, std::chrono::seconds(10));
    return done && !failed;
  };
  if (!load()) {
    state.SkipWithError("the warming request failed");
    return;
  }
  const std::size_t connectionsBefore = shared.server->connectionCount();
  for (auto _ : state) {
    if (!load()) {
      state.SkipWithError("the page load failed");
      break;
    }
  }
  state.counters["handshakes"] = static_cast<double>(shared.server->connectionCount() - connectionsBefore);
}
BENCHMARK(NetworkServiceNativePageGet)->Iterations(kRequests)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "NetworkServiceNativePageGet", "RawCurlReusedHandleGet",
                                  "NetworkService/RawCurl");
}
