/*
 * Gathers what the native URL opener needs: the composition root's shared app token and storage
 * services, a new app methods wrapper and analytics params maker, and makeNetworkService passed as
 * a function for later use.
 */
#include "composition/PCNativeUrlServicesAssembler.h"

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/CompositionRoot.h"

namespace morvik {

PCNativeUrlServices PCNativeUrlServicesAssembler::assemble() {
  return {
      .appTokenService = CompositionRoot::appTokenService(),
      .staticStorageService = CompositionRoot::staticStorageService(),
      .appMethodsWrapper = std::make_shared<AppMethodsWrapper>(),
      .analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble(),
      .makeNetworkService = &CompositionRoot::makeNetworkService,
  };
}

}  // namespace morvik
