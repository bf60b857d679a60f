/*
 * Builds one controller per login button. Each gets a new network service and parameter maker,
 * together with the shared settings store and that store's analytics service.
 */
#include "composition/LoginButtonControllerAssembler.h"

#include <utility>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "composition/CompositionRoot.h"
#include "core/logging/LogUidGenerator.h"
#include "login-ui/button/LoginButtonController.h"
#include "login-ui/button/MVKLoginButtonImplementation.h"

namespace morvik {

std::shared_ptr<LoginButtonControllerProtocol> LoginButtonControllerAssembler::assemble(
    const std::shared_ptr<MVKLoginButton>& button, std::weak_ptr<MVKLoginButtonObserverProtocol> observer) {
  // Getting the store here makes it, and installs the makers, if nothing has done so yet.
  const auto& staticStorageService = CompositionRoot::staticStorageService();
  return std::make_shared<LoginButtonController>(
      CompositionRoot::makeNetworkService(), staticStorageService->analyticsService(),
      AnalyticsParamsMakerAssembler::assemble(), staticStorageService, std::move(observer),
      button->implementation().settings, std::make_shared<LogUidGenerator>(), button);
}

}  // namespace morvik
