/*
 * Builds an AuthService for tests from one fixed partner request, wiring the caller's store and
 * presenter into the real collaborators.
 */
#include "tests/support/TestAuthService.h"

#include <utility>

#include "composition/AnalyticsParamsMakerAssembler.h"
#include "core/defaults/DateProvider.h"
#include "core/defaults/UserDefaultsService.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/authorization/AuthURLGenerator.h"
#include "login-ui/screens/WebSceneOpener.h"
#include "platform/foundation/defaults/UserDefaults.h"

namespace morvik::testing {

std::shared_ptr<AuthService> makeTestAuthService(const std::shared_ptr<StaticStorageService>& store,
                                                 const std::shared_ptr<RecordingWebScenePresenter>& presenter,
                                                 const std::shared_ptr<platform::UIViewController>& screen) {
  // One wrapper object goes to both the web-scene opener and the service's services.
  auto wrapper = std::make_shared<AppMethodsWrapper>();
  // The same request object feeds the URL generator and the service itself; its four trailing
  // optionals stay empty.
  const auto request = platform::make<MVKAuthRequest>("openid", "state-1", "nonce-1", "org.partner://callback",
                                                      std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  // With a null Vorn checker and empty factories, no banking-application route is wired in.
  AuthService::Services services{
      .staticStorageService = store,
      .userDefaultsService =
          std::make_shared<UserDefaultsService>(platform::UserDefaults::standard(), std::make_shared<DateProvider>()),
      .analyticsParamsMaker = AnalyticsParamsMakerAssembler::assemble(),
      .webSceneOpener = std::make_shared<WebSceneOpener>(wrapper, store, presenter),
      .appMethodsWrapper = wrapper,
      .authURLGenerator = std::make_shared<AuthURLGenerator>(request, store),
      .vornChecker = nullptr,
      .makeVornAuthMapper = {},
      .makeApp2AppScenarioHandler = {},
  };
  return std::make_shared<AuthService>(std::move(services), request, screen);
}

}  // namespace morvik::testing
