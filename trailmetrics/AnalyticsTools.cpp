/*
 * Stores the collector URL, API key and event sink that a built client keeps for its whole life.
 */
#include "trailmetrics/AnalyticsTools.h"

#include <utility>

namespace trailmetrics {

AnalyticsTools::AnalyticsTools(platform::URL url, std::string apiKey, std::shared_ptr<Trail> trail)
    : url_(std::move(url)), apiKey_(std::move(apiKey)), trail_(std::move(trail)) {}

}  // namespace trailmetrics
