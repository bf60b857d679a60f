#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cabinet/api/MVKPersonalCabinetManager.h"
#include "cabinet/manager/PersonalCabinetTableView.h"
#include "core/settings/StaticStorageService.h"
#include "tests/support/ApplicationDriver.h"
#include "tests/support/ReportedAnalytics.h"
#include "tests/support/StandNetworkTest.h"

namespace morvik::testing {

// The partner's side of the cabinet: the heights it was told, in order.
class RecordingHeightDelegate final : public MVKTableViewHeightDelegate {
public:
  void updateHeight() override {
    const auto shown = table.lock();
    toldHeights.push_back(shown ? shown->constraint()->constant() : -1);
  }

  // Set once the table exists.
  std::weak_ptr<PersonalCabinetTableView> table;
  std::vector<platform::CGFloat> toldHeights;
};

// A cabinet manager against the stand's cabinet server on loopback: the
// client identifier names the fixture document the server answers
// (fixtures/cabinet/documents), and the collector keeps the events.
class CabinetManagerTest : public StandNetworkTest {
protected:
  CabinetManagerTest();

  // The text of fixtures/cabinet/<folder>/<name>.json.
  static std::string cabinetFixture(const std::string& folder, const std::string& name);
  // Serves the fixture document `name` as the cabinet of client `name`.
  void serveDocument(const std::string& name);
  // Makes the manager for client `client`, its table at the top of the key window.
  std::shared_ptr<MVKPersonalCabinetManager> makeManager(
      const std::string& client, const std::shared_ptr<MVKAnalyticEventHandler>& handler = nullptr);
  static bool showsLoader(const MVKPersonalCabinetManager& manager);
  static bool showsErrorRow(const MVKPersonalCabinetManager& manager);
  // Pumps until the loader row has gone.
  void waitForLoad(const MVKPersonalCabinetManager& manager);
  PersonalCabinetTableView& table(const MVKPersonalCabinetManager& manager);

  StaticStorageService settings;
  ReportedAnalytics analytics{server()};
  std::shared_ptr<RecordingHeightDelegate> partner = std::make_shared<RecordingHeightDelegate>();
  ApplicationDriver driver;
  std::shared_ptr<platform::UIWindow> window = driver.connectScene(platform::UISceneActivationState::foregroundActive);
};

}  // namespace morvik::testing
