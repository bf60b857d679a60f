#include "tests/support/StandNetworkTest.h"

#include "core/stands/Enviroment.h"

namespace morvik::testing {

StandNetworkTest::StandNetworkTest()
    : network({kIdentityHost, kCabinetHost, kAnalyticsHost, kProductionIdentityHost}) {
  installTestResourceBundle(
      hostBundle(),
      {.localizableOverrides = {{"network.hosts.morvikId-ift-cloud", kIdentityHost},
                                {"network.hosts.personal-cabinet-ift", kCabinetHost},
                                {"network.urls.analytics-ift", kAnalyticsHost},
                                {"network.hosts.morvik-id-prom", kProductionIdentityHost}},
       .extraFiles = {network.pki().writeShippedRootDer(device.folder(), "stand-root.der")}});
  Enviroment::shared().setStandType(MVKStandType::ift);
}

StandNetworkTest::~StandNetworkTest() { Enviroment::shared().setStandType(MVKStandType::prom); }

}  // namespace morvik::testing
