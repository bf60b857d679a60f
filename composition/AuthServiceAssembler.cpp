/*
 * Wires one AuthService for a single request out of newly made collaborators and returns it. One
 * settings-store instance is shared by the URL generator, the web-scene opener and its scenes, the
 * presence checker and every app-to-app handler. The mapper and the app-to-app handler are passed
 * as factories, which the service calls later with a weak reference to itself.
 */
#include "composition/AuthServiceAssembler.h"

#include <utility>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/network/session/CertificatesService.h"
#include "core/settings/StaticStorageService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/authorization/AuthService.h"
#include "identity/authorization/AuthURLGenerator.h"
#include "identity/vorn/VORNAuthMapper.h"
#include "identity/vorn/VORNPresenceChecker.h"
#include "login-ui/app2app/App2AppScenarioHandler.h"
#include "login-ui/screens/InstalledWebScenePresenter.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "login-ui/screens/WebScenes.h"
#include "platform/foundation/defaults/UserDefaults.h"

namespace morvik {

std::shared_ptr<AuthServiceProtocol> AuthServiceAssembler::assemble(
    std::shared_ptr<const MVKAuthRequest> request, std::weak_ptr<platform::UIViewController> viewController) {
  auto staticStorageService = std::make_shared<StaticStorageService>();
  // Three separate wrappers are made: this one serves the opener and its web scenes, the next
  // serves the service itself, and a third goes into the presence checker.
  auto openerWrapper = std::make_shared<AppMethodsWrapper>();
  auto analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble();
  auto appMethodsWrapper = std::make_shared<AppMethodsWrapper>();
  auto vornChecker = std::make_shared<VORNPresenceChecker>(std::make_shared<AppMethodsWrapper>(), staticStorageService);
  // The factory takes the service weakly, so a mapper it makes holds no owning reference back to
  // the service.
  const VornAuthMapperFactory makeVornAuthMapper =
      [](std::weak_ptr<AuthServiceProtocol> authService) -> std::shared_ptr<VORNAuthMapperProtocol> {
    return std::make_shared<VORNAuthMapper>(std::move(authService));
  };
  AuthService::Services services{
      .staticStorageService = staticStorageService,
      .userDefaultsService =
          std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>()),
      .analyticsParamsMaker = analyticsParamsMaker,
      .webSceneOpener = std::make_shared<WebSceneOpener>(
          openerWrapper, staticStorageService,
          std::make_shared<InstalledWebScenePresenter>(
              platform::make<WebScenes>(openerWrapper, staticStorageService, std::make_shared<CertificatesService>()))),
      .appMethodsWrapper = appMethodsWrapper,
      .authURLGenerator = std::make_shared<AuthURLGenerator>(request, staticStorageService),
      .vornChecker = vornChecker,
      .makeVornAuthMapper = makeVornAuthMapper,
      .makeApp2AppScenarioHandler =
          [=](std::weak_ptr<AuthServiceProtocol> authService,
              std::weak_ptr<platform::UIViewController> screen) -> std::shared_ptr<App2AppScenarioHandlerProtocol> {
        return platform::make<App2AppScenarioHandler>(std::move(authService), std::move(screen), vornChecker,
                                                      analyticsParamsMaker, makeVornAuthMapper, staticStorageService);
      },
  };
  // The request was already copied into the URL generator above, so the generator keeps its own
  // reference when it is moved here.
  return std::make_shared<AuthService>(std::move(services), std::move(request), std::move(viewController));
}

}  // namespace morvik
