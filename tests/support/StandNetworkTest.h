#pragma once

#include <map>
#include <string>

#include "tests/support/LoopbackNetwork.h"
#include "tests/support/SdkTest.h"

namespace morvik::testing {

// The base of tests that reach the stand's servers through the SDK's own
// network layer, as a deployment does: the IFT stand is chosen, its
// identity, cabinet and click-stream hosts (and the production identity
// host, and the production and PSI click-stream hosts, so events reach a
// collector whatever the stand) are named in the host's resource bundle and mapped
// to one loopback HTTPS fixture server presenting a leaf of the shipped test
// CA, whose certificate ships in the bundle as "stand-root.der". Hosts the
// tests do not map are refused.
//
//   class SessionIdServiceTest : public morvik::testing::StandNetworkTest {};
//
//   TEST_F(SessionIdServiceTest, SendsTheUpdate) {
//     server().answer("/session/update", FixtureAnswer::json(200, R"({"mapSessionIDExpired":600})"));
//     service->startSession("s");
//     clock.pumpUntil([&] { return !server().requests().empty(); });
//   }
class StandNetworkTest : public SdkTest {
protected:
  static constexpr const char* kIdentityHost = "id.ift.stand.test";
  static constexpr const char* kCabinetHost = "cabinet.ift.stand.test";
  static constexpr const char* kAnalyticsHost = "clickstream.ift.stand.test";
  static constexpr const char* kProductionIdentityHost = "id.prom.stand.test";
  static constexpr const char* kProductionAnalyticsHost = "clickstream.prom.stand.test";
  static constexpr const char* kPsiAnalyticsHost = "clickstream.psi.stand.test";

  StandNetworkTest();
  ~StandNetworkTest() override;

  HttpsFixtureServer& server() { return network.server(); }

  // Lays out the host's bundle again with more texts beside the stand's
  // (a page address known only once a test's server runs); before the SDK
  // first reads a text.
  void installStandBundle(const std::map<std::string, std::string>& extraTexts);

  LoopbackNetwork network;
};

}  // namespace morvik::testing
