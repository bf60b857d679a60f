/*
 * Assembles a client. It builds the log from the host's logger and debug flag, reports requested
 * features this platform lacks, and points the transport at the URL. It then starts a Trail, which
 * the returned AnalyticsTools owns along with the URL and key.
 */
#include "trailmetrics/TrailBuilder.h"

#include <utility>

namespace trailmetrics {

std::shared_ptr<AnalyticsTools> TrailBuilder::build(const platform::URL& url, const std::string& apiKey,
                                                    std::shared_ptr<TrailProfile> profile,
                                                    std::shared_ptr<AnalyticsNetworking> network,
                                                    const TrailMetricsConfig& config, const std::string& sdkContext,
                                                    TrailLogger logger,
                                                    platform::TimeInterval deleteAllEventsOlderThanTimeInterval) {
  TrailLog log(std::move(logger), config.debugMode);
  if (config.locationDetection || config.locationAuthRequest || config.locationContiniousUpdate) {
    log.write(
        "location detection is not available on this platform; events carry only the "
        "locations passed with them");
  }
  if (config.idfaAccessRequest) log.write("this platform has no advertising identifier");
  // The transport learns the URL here, before the trail exists, so the first upload already goes
  // to it.
  network->updateUrl(url);
  auto trail = Trail::make({.apiKey = apiKey,
                            .sdkContext = sdkContext,
                            .profile = std::move(profile),
                            .network = std::move(network),
                            .log = std::move(log),
                            .maximumEventAge = deleteAllEventsOlderThanTimeInterval,
                            .suspended = config.suspendedAtStart});
  return std::make_shared<AnalyticsTools>(url, apiKey, std::move(trail));
}

}  // namespace trailmetrics
