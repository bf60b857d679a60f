#include "cabinet/nativeurl/PCNativeUrlAssembler.h"

#include "analytics/parameters/AnalyticsParamsMaker.h"
#include "cabinet/builders/WidgetBuilders.h"
#include "cabinet/nativeurl/PCNativeUrlInteractor.h"
#include "cabinet/nativeurl/PCNativeUrlOpener.h"
#include "cabinet/nativeurl/PCNativeUrlPresenter.h"
#include "cabinet/routing/PersonalCabinetRouter.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/vorn/VORNPresenceChecker.h"

namespace morvik {

std::shared_ptr<PCNativeUrlViewController> PCNativeUrlAssembler::assemble(
    const std::string& nativeUrl, const std::shared_ptr<SheetPanelController>& panel,
    const std::shared_ptr<MVKAnalyticEventHandler>& handler,
    const std::shared_ptr<AppTokenServiceProtocol>& appTokenService) {
  const auto controller = platform::make<PCNativeUrlViewController>(panel);
  const auto analyticsParamsMaker = std::make_shared<AnalyticsParamsMaker>(
      std::make_shared<VORNPresenceChecker>(std::make_shared<AppMethodsWrapper>(),
                                            std::make_shared<StaticStorageService>()),
      DeviceConfigurationDetector(), std::make_shared<StaticStorageService>());
  const auto interactor = std::make_shared<PCNativeUrlInteractor>(
      nativeUrl, makeWidgetNetworkService(), std::make_shared<StaticStorageService>(), analyticsParamsMaker);
  interactor->setPresenter(std::make_shared<PCNativeUrlPresenter>(controller));
  controller->setInteractor(interactor);
  controller->setRouter(std::make_shared<PersonalCabinetRouter>(std::make_shared<AppMethodsWrapper>(), handler,
                                                                std::make_shared<PCNativeUrlOpener>(appTokenService),
                                                                appTokenService));
  return controller;
}

}  // namespace morvik
