/*
 * Lets callers report an event without holding the analytics service, by looking it up in the
 * settings store on every call.
 */
#include "analytics/AnalyticsReporting.h"

#include <memory>

namespace morvik {

void reportAnalyticsEvent(const StaticStorageServiceProtocol& store, AnalyticsEvent event,
                          const AnalyticsParameters& parameters) {
  if (const std::shared_ptr<AnalyticsServiceProtocol> analytics = store.analyticsService()) {
    analytics->sendEvent(event, parameters);
  }
}

}  // namespace morvik
