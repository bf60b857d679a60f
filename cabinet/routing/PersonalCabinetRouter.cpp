/*
 * Carries out a cabinet tap by choosing among a click's native link, partner sign-on and outside
 * links, in that order. Every address that opens outside is told to the analytics handler.
 * openClick makes the choice, openPartnerSSO and openOutside do the opening, and both report
 * through reportOpenedUrl; openOutside reports from the wrapper's completion.
 */
#include "cabinet/routing/PersonalCabinetRouter.h"

#include <utility>

#include "core/appearance/HexColor.h"
#include "core/logging/Diagnostics.h"
#include "core/url/URLSchemes.h"

namespace morvik {
namespace {

// An empty link names nothing to open.
bool isLink(const std::optional<std::string>& link) { return link && !link->empty(); }

}  // namespace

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
  // A native link wins over every other link in the click, and nothing else runs. The handler is
  // passed locked, so it is null when the partner handler is gone.
  if (isLink(click->nativeUrl)) {
    nativeUrlOpener_->open(*click->nativeUrl, analyticEventHandler_.lock());
    return;
  }
  // A failed sign-on is not shown: the click's other links stand in for it.
  if (click->sso && isLink(click->sso->webLink) && openPartnerSSO(*click->sso)) return;
  // This is not an else: a click with both a deep link and a browser link opens both, deep link
  // first.
  if (isLink(click->deeplinkUrl)) openOutside(*click->deeplinkUrl);
  if (isLink(click->browserUrl)) openOutside(*click->browserUrl);
}

void PersonalCabinetRouter::reportOpenedUrl(bool success, const std::string& url) {
  if (!success) return;
  if (const auto handler = analyticEventHandler_.lock()) handler->handleOpeningEventWithUrl(url);
}

bool PersonalCabinetRouter::openPartnerSSO(const PCSsoModel& sso) {
  const auto color = sso.partnerColor ? colorWithHex(*sso.partnerColor) : nullptr;
  // Any openIn other than exactly "browser", an empty one included, opens in a web view.
  const auto openIn = sso.openIn == "browser" ? MVKOpenInType::browser : MVKOpenInType::webView;
  // A true answer from the token service makes this return false and report nothing, so openClick
  // falls through to the outside links.
  if (appTokenService_->goToPartnerSSO(*sso.webLink, sso.clientId, color, openIn)) return false;
  reportOpenedUrl(true, *sso.webLink);
  return true;
}

void PersonalCabinetRouter::openOutside(const std::string& url) {
  // A server-supplied script or local file never reaches the system.
  if (const auto link = platform::URL::fromString(url); link && isScriptOrLocalLink(*link)) {
    diagnostic("🆔🗂❗️ A cabinet link that runs a script or opens a local file is not opened: " + url);
    return;
  }
  // The url is captured by value because the completion may run after this call has returned.
  wrapper_->openURL(url, {}, [weakSelf = weak_from_this(), url](bool success) {
    if (const auto self = weakSelf.lock()) self->reportOpenedUrl(success, url);
  });
}

}  // namespace morvik
