/*
 * Sets up the stand fixture. The constructor maps six stand hosts onto the loopback network, lays
 * out the host bundle that names them beside the shipped root certificate, and selects the IFT
 * stand. The destructor selects production again. installStandBundle can run again with extra
 * texts, but only before the SDK first reads one.
 */
#include "tests/support/StandNetworkTest.h"

#include "core/stands/Enviroment.h"

namespace morvik::testing {

StandNetworkTest::StandNetworkTest()
    : network({kIdentityHost, kCabinetHost, kAnalyticsHost, kProductionIdentityHost, kProductionAnalyticsHost,
               kPsiAnalyticsHost}) {
  installStandBundle({});
  Enviroment::shared().setStandType(MVKStandType::ift);
}

void StandNetworkTest::installStandBundle(const std::map<std::string, std::string>& extraTexts) {
  std::map<std::string, std::string> texts = {
      {"network.hosts.morvikId-ift-cloud", kIdentityHost},  {"network.hosts.personal-cabinet-ift", kCabinetHost},
      {"network.urls.analytics-ift", kAnalyticsHost},       {"network.hosts.morvik-id-prom", kProductionIdentityHost},
      {"network.urls.analytics", kProductionAnalyticsHost}, {"network.urls.analytics-psi", kPsiAnalyticsHost}};
  // map::insert skips keys already present, so an extra text cannot replace one of the six stand
  // hosts.
  texts.insert(extraTexts.begin(), extraTexts.end());
  installTestResourceBundle(hostBundle(),
                            {.localizableOverrides = texts,
                             .extraFiles = {network.pki().writeShippedRootDer(device.folder(), "stand-root.der")}});
}

StandNetworkTest::~StandNetworkTest() { Enviroment::shared().setStandType(MVKStandType::prom); }

}  // namespace morvik::testing
