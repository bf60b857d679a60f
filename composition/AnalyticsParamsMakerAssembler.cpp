/*
 * Builds a new analytics parameter maker on every call, with its own presence checker,
 * settings-store views and device detector; nothing is cached, so each caller gets a separate
 * maker.
 */
#include "composition/AnalyticsParamsMakerAssembler.h"

#include <utility>

#include "analytics/parameters/AnalyticsParamsMaker.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/vorn/VORNPresenceChecker.h"

namespace morvik {

std::shared_ptr<AnalyticsParamsMakerProtocol> AnalyticsParamsMakerAssembler::assemble() {
  auto vornChecker = std::make_shared<VORNPresenceChecker>(std::make_shared<AppMethodsWrapper>(),
                                                           std::make_shared<StaticStorageService>());
  return std::make_shared<AnalyticsParamsMaker>(std::move(vornChecker), DeviceConfigurationDetector(),
                                                std::make_shared<StaticStorageService>());
}

}  // namespace morvik
