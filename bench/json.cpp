// Decoding a realistic remote configuration (about 5 KB: client lists and
// maps of a few dozen partners) from its bytes, against nlohmann-json's plain
// parse of the same bytes into a value: the price of strict reading and
// lenient per-key decoding over the bare parse. Prints
// "RemoteConfig/Nlohmann ratio X" last, X the ratio of the medians of
// interleaved repetitions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "bench/InterleavedComparison.h"
#include "core/configuration/RemoteConfig.h"
#include "platform/foundation/Data.h"
#include "platform/foundation/bundle/Bundle.h"
#include "platform/foundation/json/JSONDecoder.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Partner identifiers as the server writes them, some in mixed case.
std::string clientId(int index) {
  return (index % 3 == 0 ? "Partner-App-" : "partner-app-") + std::to_string(1000 + index * 37);
}

std::string remoteConfigDocument() {
  std::string blackList;
  std::string dialogList;
  std::string urlMap;
  std::string timeMap;
  for (int index = 0; index < 27; ++index) {
    const std::string separator = index == 0 ? "" : ",";
    blackList += separator + quoted("Blocked-" + clientId(index));
    dialogList += separator + quoted(clientId(index + 50));
    urlMap += separator + quoted(clientId(index)) + ":" +
              quoted("https://id.partner-" + std::to_string(index) + ".example/oidc/authorize.do?tenant=retail");
    timeMap += separator + quoted(clientId(index)) + ":" + quoted(std::to_string(300 + index * 60));
  }
  return R"({"blackList":[)" + blackList +
         R"(],)"
         R"("toggles":{"morvikIDWebViewEnabled":true,"morvikIDOIDC2AppEnabled":true,)"
         R"("morvikIDSessionIdEnabled":false,"morvikIDAppTokenEnabled":true,"app2appDialogEnabled":false},)"
         R"("versions":{"sdk_ios_check":{"current":"3.2.1","warning":"3.0.0","error":["2.0.0","2.1.0","2.1.4"]},)"
         R"("sdk_android_check":{"current":"3.2.0","warning":"3.0.0","error":["2.0.0"]}},)"
         R"("dynamicVORNSchemasList":["vornid","morvikbankid","zuderuzuroonline","vornbusiness","vornpay"],)"
         R"("openIn":"webview",)"
         R"("hostWhiteList":["partner.example","help.partner.example","pay.partner.example",)"
         R"("id.morvik-prom.example","cabinet.morvik-prom.example","static.partner.example"],)"
         R"("morvikIDOidcWebUrl":"https://auth.morvik-prom.example/DravoFront/oidc/authorize.do",)"
         R"("oidcUrlMap":{)" +
         urlMap +
         R"(},)"
         R"("updateTimeAppToken":"3600",)"
         R"("updateTimeAppTokenMap":{)" +
         timeMap +
         R"(},)"
         R"("app2appDialogList":[)" +
         dialogList + R"(]})";
}

const platform::Data& document() {
  static const auto* data = new platform::Data(platform::Data::fromString(remoteConfigDocument()));
  return *data;
}

void RemoteConfigDecode(benchmark::State& state) {
  // The SDK's texts (the default page, the URL schemes) come from its resource bundle.
  platform::Bundle::setMainBundlePath(std::filesystem::path(MORVIK_RESOURCE_BUNDLE_DIR).parent_path());
  const platform::Data& data = document();
  const platform::JSONDecoder decoder;
  for (auto _ : state) {
    auto config = decoder.decode<morvik::RemoteConfig>(data);
    benchmark::DoNotOptimize(config);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.count()));
  state.counters["documentBytes"] = static_cast<double>(data.count());
}
BENCHMARK(RemoteConfigDecode);

void NlohmannParse(benchmark::State& state) {
  const platform::Data& data = document();
  for (auto _ : state) {
    auto json = nlohmann::json::parse(data.bytes(), data.bytes() + data.count());
    benchmark::DoNotOptimize(json);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * data.count()));
  state.counters["documentBytes"] = static_cast<double>(data.count());
}
BENCHMARK(NlohmannParse);

}  // namespace

int main(int argc, char** argv) {
  return runInterleavedComparison(argc, argv, "RemoteConfigDecode", "NlohmannParse", "RemoteConfig/Nlohmann",
                                  {.repetitions = 11, .others = {}, .cpuTime = true});
}
