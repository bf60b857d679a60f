#pragma once

#include <string>

#include "analytics/parameters/AnalyticsEventParamKey.h"
#include "core/reporting/AnalyticsServiceProtocol.h"

namespace morvik {

// Collects one event's parameters under the keys' raw values; a key added
// again takes the new value. A value type, filled and read on one thread.
class AnalyticsEventParamsBuilder {
public:
  void add(AnalyticsEventParamKey key, std::string value);

  const AnalyticsParameters& params() const { return params_; }

private:
  AnalyticsParameters params_;
};

}  // namespace morvik
