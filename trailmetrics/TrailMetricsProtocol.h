#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/corelocation/CLLocation.h"
#include "platform/foundation/Date.h"

namespace trailmetrics {

// The event sink of a click-stream client: hand it an event and forget it;
// the client queues, batches and uploads it and never reports back.
// Implementations are callable from any thread.
class TrailMetricsProtocol {
public:
  virtual ~TrailMetricsProtocol() = default;

  virtual void sendEventWithEventName(std::string eventName, std::optional<std::string> eventType,
                                      std::map<std::string, std::string> properties,
                                      std::optional<platform::CLLocation> location, platform::Date timestamp) = 0;
};

}  // namespace trailmetrics
