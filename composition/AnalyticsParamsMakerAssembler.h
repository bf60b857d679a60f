#pragma once

#include <memory>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"

namespace morvik {

// Makes the parameter maker of one component that reports events: over a
// banking-application check, a settings store and a device detector of its
// own, all views of process-wide state, so every maker answers alike.
// Stateless.
class AnalyticsParamsMakerAssembler {
public:
  static std::shared_ptr<AnalyticsParamsMakerProtocol> assemble();
};

}  // namespace morvik
