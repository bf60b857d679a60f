#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cabinet/api/MVKAnalyticEventHandler.h"
#include "cabinet/routing/PCNativeUrlOpenerProtocol.h"
#include "cabinet/routing/PersonalCabinetRouterProtocol.h"
#include "core/wrappers/AppMethodsWrapper.h"
#include "identity/tokens/AppTokenServiceProtocol.h"

namespace morvik {

// Routes a tap in a fixed order: a native link opens a second cabinet page
// and nothing else; else a single sign-on with a web link opens the partner
// page; else, or when that sign-on fails, the deep link and then the browser
// link are both opened outside the application. An empty link counts as
// none, and a "javascript", "file" or "data" link is never opened. Every
// address opened outside the cabinet is told to the partner's handler once
// it opened. Keeps no
// state between taps; every argument but the handler is required. An open's
// completion holds the router weakly, so a router gone by then tells nobody.
// Make it with std::make_shared; main thread only.
class PersonalCabinetRouter final : public PersonalCabinetRouterProtocol,
                                    public std::enable_shared_from_this<PersonalCabinetRouter> {
public:
  PersonalCabinetRouter(std::shared_ptr<AppMethodsWrapperProtocol> wrapper,
                        std::weak_ptr<MVKAnalyticEventHandler> analyticEventHandler,
                        std::shared_ptr<PCNativeUrlOpenerProtocol> nativeUrlOpener,
                        std::shared_ptr<AppTokenServiceProtocol> appTokenService);

  void openClick(const std::optional<PCClickModel>& click) override;
  // An outside open's completion: tells the handler `url` when it opened.
  void reportOpenedUrl(bool success, const std::string& url);

private:
  // Whether the partner page opened.
  bool openPartnerSSO(const PCSsoModel& sso);
  void openOutside(const std::string& url);

  std::shared_ptr<AppMethodsWrapperProtocol> wrapper_;
  std::weak_ptr<MVKAnalyticEventHandler> analyticEventHandler_;
  std::shared_ptr<PCNativeUrlOpenerProtocol> nativeUrlOpener_;
  std::shared_ptr<AppTokenServiceProtocol> appTokenService_;
};

}  // namespace morvik
