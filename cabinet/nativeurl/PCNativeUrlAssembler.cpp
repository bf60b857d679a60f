/*
 * Wires one native page together: its controller, an interactor with its presenter, and a router.
 * The controller owns the interactor and the router, while the presenter holds the controller only
 * weakly, so no ownership loop leads back to the controller.
 */
#include "cabinet/nativeurl/PCNativeUrlAssembler.h"

#include "cabinet/nativeurl/PCNativeUrlInteractor.h"
#include "cabinet/nativeurl/PCNativeUrlOpener.h"
#include "cabinet/nativeurl/PCNativeUrlPresenter.h"
#include "cabinet/routing/PersonalCabinetRouter.h"

namespace morvik {

std::shared_ptr<PCNativeUrlViewController> PCNativeUrlAssembler::assemble(
    const std::string& nativeUrl, const std::shared_ptr<SheetPanelController>& panel,
    const std::shared_ptr<MVKAnalyticEventHandler>& handler, const PCNativeUrlServices& services) {
  const auto controller = platform::make<PCNativeUrlViewController>(panel);
  // The interactor makes the page's own network service from the maker at construction.
  const auto interactor = std::make_shared<PCNativeUrlInteractor>(
      nativeUrl, services.makeNetworkService, services.staticStorageService, services.analyticsParamsMaker);
  interactor->setPresenter(std::make_shared<PCNativeUrlPresenter>(controller));
  controller->setInteractor(interactor);
  // The router gets a fresh opener over the same services, so pages opened from this page stack
  // their panels on top of it.
  controller->setRouter(std::make_shared<PersonalCabinetRouter>(
      services.appMethodsWrapper, handler, std::make_shared<PCNativeUrlOpener>(services), services.appTokenService));
  return controller;
}

}  // namespace morvik
