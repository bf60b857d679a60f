/*
 * Assembles the choice sheet: the view names the partner from the default preferences, the view
 * reports to the controller, and the controller reports to the given delegate.
 */
#include "login-ui/screens/choice/AuthChooseAssembler.h"

#include <utility>

#include "core/settings/StaticStorage.h"
#include "login-ui/screens/choice/AuthChooseView.h"

namespace morvik {

std::shared_ptr<AuthChooseViewController> AuthChooseAssembler::assemble(
    const std::shared_ptr<AuthChooseViewControllerDelegate>& delegate,
    std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
    std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker) {
  const auto view = platform::make<AuthChooseView>(StaticStorage::defaultUIPreferences()->appName());
  auto controller =
      platform::make<AuthChooseViewController>(view, std::move(analyticsService), std::move(analyticsParamsMaker));
  // Both links are made before returning, so the first tap already reaches the delegate.
  view->setDelegate(controller);
  controller->setDelegate(delegate);
  return controller;
}

}  // namespace morvik
