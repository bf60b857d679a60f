#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/reporting/AnalyticsEvent.h"
#include "tests/support/ClickStreamCollector.h"
#include "tools/https-fixtures/HttpsFixtureServer.h"

namespace morvik::testing {

// The events the SDK has reported through its shared analytics service, as
// the click-stream collector received them. For tests whose server plays the
// collector of every stand (StandNetworkTest); make it before anything
// reports:
//
//   ReportedAnalytics analytics{server()};
//   manager->getResponseFrom(callback);
//   EXPECT_EQ(analytics.events(), (std::vector{AnalyticsEvent::loginAuthResult}));
//
// Each reading sends a marker event through the shared service, lets the
// client's flush delay pass on the virtual clock and waits until the marker
// has arrived: the client uploads its events in order, so everything
// reported before the marker has arrived too. Markers are left out of what
// it returns. Main thread only.
class ReportedAnalytics {
public:
  struct Report {
    AnalyticsEvent event;
    std::map<std::string, std::string> parameters;
  };

  explicit ReportedAnalytics(HttpsFixtureServer& server);

  // Every event reported so far, in order.
  std::vector<AnalyticsEvent> events();
  // The same with the parameters each carried.
  std::vector<Report> reports();
  // The user login id the profile gave the events reported last.
  std::optional<std::string> userLoginId();

private:
  // Reports a marker and waits for it; the upload that carried it.
  ClickStreamCollector::Upload flush();

  ClickStreamCollector collector_;
  int markers_ = 0;
};

}  // namespace morvik::testing
