#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/reporting/AnalyticsEvent.h"

namespace morvik {

using AnalyticsParameters = std::map<std::string, std::string>;

// Reports the SDK's steps to the click-stream collector. Fire and forget.
// Main thread only.
class AnalyticsServiceProtocol {
public:
  virtual ~AnalyticsServiceProtocol() = default;
  virtual void sendEvent(AnalyticsEvent event, const AnalyticsParameters& parameters) = 0;
  // The user key the click-stream profile attaches to events: the client id.
  virtual void setUserLoginId(const std::optional<std::string>& userLoginId) = 0;
};

}  // namespace morvik
