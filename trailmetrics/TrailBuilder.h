#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/url/URL.h"
#include "trailmetrics/AnalyticsNetworking.h"
#include "trailmetrics/AnalyticsTools.h"
#include "trailmetrics/TrailLog.h"
#include "trailmetrics/TrailMetricsConfig.h"
#include "trailmetrics/TrailProfile.h"

namespace trailmetrics {

// Makes click-stream clients. Stateless; callable from any thread.
class TrailBuilder {
public:
  // A client that sends its batches to `url` with `apiKey` in each body (both
  // fixed for its life; the transport hears of the URL through `updateUrl`
  // now), stamps events with `profile` as it reads when each is queued,
  // writes its log lines to `logger`, and discards events stamped more than
  // `deleteAllEventsOlderThanTimeInterval` seconds ago (a value that is not
  // positive and finite sets no limit). `profile` and `network` are required.
  static std::shared_ptr<AnalyticsTools> build(const platform::URL& url, const std::string& apiKey,
                                               std::shared_ptr<TrailProfile> profile,
                                               std::shared_ptr<AnalyticsNetworking> network,
                                               const TrailMetricsConfig& config, const std::string& sdkContext,
                                               TrailLogger logger,
                                               platform::TimeInterval deleteAllEventsOlderThanTimeInterval);
};

}  // namespace trailmetrics
