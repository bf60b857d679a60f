#pragma once

#include "core/reporting/AnalyticsServiceProtocol.h"
#include "core/settings/StaticStorageServiceProtocol.h"

namespace morvik {

// Sends the event through the settings store's shared analytics service;
// nothing is sent where no analytics service is installed. Main thread only.
void reportAnalyticsEvent(const StaticStorageServiceProtocol& store, AnalyticsEvent event,
                          const AnalyticsParameters& parameters = {});

}  // namespace morvik
