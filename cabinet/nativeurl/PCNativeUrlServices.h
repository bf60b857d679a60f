#pragma once

#include <memory>

#include "analytics/parameters/AnalyticsParamsMakerProtocol.h"
#include "core/network/NetworkServiceMaker.h"
#include "core/settings/StaticStorageServiceProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/tokens/AppTokenServiceProtocol.h"

namespace morvik {

// What native pages work with, made by the composition once for a cabinet
// and handed on from each page to the pages its taps open. Every member is
// required. A value type.
struct PCNativeUrlServices {
  // What the pages' taps sign on to partners with.
  std::shared_ptr<AppTokenServiceProtocol> appTokenService;
  std::shared_ptr<StaticStorageServiceProtocol> staticStorageService;
  // Opens the pages' deep links and browser links outside the application.
  std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper;
  std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker;
  // Each page, and each cell and widget on it, loads over a service of its own.
  NetworkServiceMaker makeNetworkService;
};

}  // namespace morvik
