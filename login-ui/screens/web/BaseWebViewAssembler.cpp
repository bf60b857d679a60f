/*
 * Creates every part of one web module and links them before returning the controller. By the time
 * the controller's view loads, it can therefore ask its interactor for the start page.
 */
#include "login-ui/screens/web/BaseWebViewAssembler.h"

#include "login-ui/screens/web/AuthWebView.h"
#include "login-ui/screens/web/BaseWebView.h"
#include "login-ui/screens/web/BaseWebViewInteractor.h"
#include "login-ui/screens/web/BaseWebViewPresenter.h"
#include "login-ui/screens/web/BaseWebViewRouter.h"

namespace morvik {

std::shared_ptr<BaseWebViewController> BaseWebViewAssembler::assemble(
    const platform::URL& url, std::shared_ptr<AppMethodsWrapperProtocol> appMethodsWrapper,
    std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
    std::shared_ptr<CertificatesServiceProtocol> certificatesService, bool isSecure,
    std::shared_ptr<platform::UIColor> navigationColor, bool useAuthWebView) {
  std::shared_ptr<WebContentView> contentView;
  // Both content view kinds take the navigation colour; only the chosen one is created.
  if (useAuthWebView) {
    contentView = platform::make<AuthWebView>(navigationColor);
  } else {
    contentView = platform::make<BaseWebView>(navigationColor);
  }
  const auto controller = platform::make<BaseWebViewController>();
  // The page URL goes only to the presenter, which loads it when the interactor asks for the start
  // page.
  const auto presenter = std::make_shared<BaseWebViewPresenter>(url);
  const auto interactor =
      platform::make<BaseWebViewInteractor>(presenter, std::move(staticStorageService), std::move(appMethodsWrapper),
                                            std::move(certificatesService), std::move(navigationColor), isSecure);
  const auto router = std::make_shared<BaseWebViewRouter>();
  // The controller holds the content view, interactor and router, and the interactor holds the
  // presenter, so the returned controller keeps the whole module alive.
  presenter->setViewController(controller);
  router->setViewController(controller);
  router->setDataSource(interactor);
  interactor->setRouter(router);
  controller->setContentView(contentView);
  controller->setInteractor(interactor);
  controller->setRouter(router);
  return controller;
}

}  // namespace morvik
