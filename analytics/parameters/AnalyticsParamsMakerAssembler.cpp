/*
 * Assembles a parameter maker from the caller's banking-application checker, a new device detector
 * and a new settings-store object created on each call.
 */
#include "analytics/parameters/AnalyticsParamsMakerAssembler.h"

#include "analytics/parameters/AnalyticsParamsMaker.h"
#include "core/settings/StaticStorageService.h"

#include <utility>

namespace morvik {

std::shared_ptr<AnalyticsParamsMakerProtocol> AnalyticsParamsMakerAssembler::assemble(
    std::shared_ptr<VORNPresenceCheckerProtocol> vornChecker) {
  return std::make_shared<AnalyticsParamsMaker>(std::move(vornChecker), DeviceConfigurationDetector(),
                                                std::make_shared<StaticStorageService>());
}

}  // namespace morvik
