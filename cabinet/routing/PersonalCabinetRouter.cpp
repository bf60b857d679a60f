#include "cabinet/routing/PersonalCabinetRouter.h"

#include <utility>

#include "core/appearance/HexColor.h"

namespace morvik {

PersonalCabinetRouter::PersonalCabinetRouter(std::shared_ptr<AppMethodsWrapperProtocol> wrapper,
                                             std::weak_ptr<MVKAnalyticEventHandler> analyticEventHandler,
                                             std::shared_ptr<PCNativeUrlOpenerProtocol> nativeUrlOpener,
                                             std::shared_ptr<AppTokenServiceProtocol> appTokenService)
    : wrapper_(std::move(wrapper)),
      analyticEventHandler_(std::move(analyticEventHandler)),
      nativeUrlOpener_(std::move(nativeUrlOpener)),
      appTokenService_(std::move(appTokenService)) {}

void PersonalCabinetRouter::openClick(const std::optional<PCClickModel>& click) {
  if (!click) return;
  if (click->nativeUrl) {
    nativeUrlOpener_->open(*click->nativeUrl, analyticEventHandler_.lock());
    return;
  }
  // A failed sign-on is not shown: the click's other links stand in for it.
  if (click->sso && click->sso->webLink && openPartnerSSO(*click->sso)) return;
  if (click->deeplinkUrl) openOutside(*click->deeplinkUrl);
  if (click->browserUrl) openOutside(*click->browserUrl);
}

void PersonalCabinetRouter::reportOpenedUrl(bool success, const std::string& url) {
  if (!success) return;
  if (const auto handler = analyticEventHandler_.lock()) handler->handleOpeningEventWithUrl(url);
}

bool PersonalCabinetRouter::openPartnerSSO(const PCSsoModel& sso) {
  const auto color = sso.partnerColor ? colorWithHex(*sso.partnerColor) : nullptr;
  const auto openIn = sso.openIn == "browser" ? MVKOpenInType::browser : MVKOpenInType::webView;
  if (appTokenService_->goToPartnerSSO(*sso.webLink, sso.clientId, color, openIn)) return false;
  reportOpenedUrl(true, *sso.webLink);
  return true;
}

void PersonalCabinetRouter::openOutside(const std::string& url) {
  wrapper_->openURL(url, {}, [weakSelf = weak_from_this(), url](bool success) {
    if (const auto self = weakSelf.lock()) self->reportOpenedUrl(success, url);
  });
}

}  // namespace morvik
