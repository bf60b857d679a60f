#pragma once

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "identity/vorn/VORNPresenceCheckerProtocol.h"

#include <memory>

namespace morvik {

// Makes the parameter maker of one component that reports events, over the
// process-wide settings store and the device. Stateless.
class AnalyticsParamsMakerAssembler {
public:
  static std::shared_ptr<AnalyticsParamsMakerProtocol> assemble(
      std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker);
};

}  // namespace morvik
