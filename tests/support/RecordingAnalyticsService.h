#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsServiceProtocol.h"
#include "core/settings/StaticStorage.h"

namespace morvik::testing {

// An analytics service that keeps the events it is sent. The settings store
// builds its analytics service once per process (every test case runs in a
// process of its own), so install it before anything reports:
//
//   auto analytics = RecordingAnalyticsService::install();
//   ...
//   EXPECT_EQ(analytics->events, (std::vector{AnalyticsEvent::loginButtonClick}));
class RecordingAnalyticsService final : public AnalyticsServiceProtocol {
public:
  static std::shared_ptr<RecordingAnalyticsService> install() {
    auto service = std::make_shared<RecordingAnalyticsService>();
    StaticStorage::setAnalyticsServiceFactory([service](const std::optional<std::string>&) { return service; });
    return service;
  }

  void sendEvent(AnalyticsEvent event, const AnalyticsParameters&) override { events.push_back(event); }
  void setUserLoginId(const std::optional<std::string>& userLoginId) override { userLoginIds.push_back(userLoginId); }

  std::vector<AnalyticsEvent> events;
  std::vector<std::optional<std::string>> userLoginIds;
};

}  // namespace morvik::testing
