#pragma once

#include <memory>
#include <string>

#include "core/network/NetworkService.h"
#include "core/network/NetworkServiceMaker.h"
#include "core/settings/StaticStorageService.h"
#include "tests/cabinet/support/RecordingCabinetHost.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik::testing {

// Cabinet widgets against the partner's profile server on loopback: a load
// link's last segment names the fixture payload the server answers (404 for
// an unknown name), and "/icon.png" is a picture. The host records what the
// widgets ask of it.
class CabinetWidgetTest : public StandNetworkTest {
protected:
  CabinetWidgetTest();
  ~CabinetWidgetTest() override;

  // The load link of the fixture payload `name`.
  static std::string payloadLink(const std::string& name);
  // The address of the picture the server serves.
  static std::string iconLink();

  std::shared_ptr<NetworkService> service =
      std::make_shared<NetworkService>(NetworkService::makeDefaultUserDefaultsService(),
                                       std::make_shared<StaticStorageService>(), NetworkClient::make());
  // Gives every cell and widget made with it `service`.
  NetworkServiceMaker sameService = [service = service]() -> std::shared_ptr<NetworkServiceProtocol> {
    return service;
  };
  StaticStorageService settings;
  std::shared_ptr<RecordingCabinetHost> host = std::make_shared<RecordingCabinetHost>();
};

}  // namespace morvik::testing
