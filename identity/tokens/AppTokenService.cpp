/*
 * Checks, refreshes and stores the app token, and opens a partner's single sign-on page.
 * gatedRecord applies the same three gates to both checking and refreshing. Saving and deleting in
 * the keychain are gated on the remote configuration's toggle. goToPartnerSSO validates the link,
 * shows a loading panel, and exchanges the stored token for a one-time token that is appended to
 * the link before open shows it. sheetPanel_ holds the single panel on screen: a new one replaces
 * it, and close callbacks clear it only when they concern that same panel.
 */
#include "identity/tokens/AppTokenService.h"

#include <utility>

#include "core/appearance/Palette.h"
#include "core/device/DeviceModel.h"
#include "core/logging/Diagnostics.h"
#include "core/resources/StringTable.h"
#include "core/stands/Enviroment.h"
#include "core/url/URLQueryHelpers.h"
#include "core/url/URLSchemes.h"
#include "identity/api/CallRefusal.h"
#include "identity/tokens/AppTokenRequestHeaders.h"
#include "identity/tokens/ExchangeTokenStruct.h"
#include "identity/tokens/UpdateAppTokenBody.h"
#include "platform/dispatch/DispatchQueue.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/json/JSONEncoder.h"
#include "platform/swift/String.h"
#include "platform/uikit/UIApplication.h"

namespace morvik {
namespace {

using Entry = StringTable::Plain;

constexpr double kSecondsPerDay = 86400.0;

platform::Result<bool, MVKError> failure(MVKErrorType type) {
  return platform::Result<bool, MVKError>::failure(MVKError(type));
}

std::string appTokenKey() { return StringTable::text(Entry::keysKeychainAppToken); }

double now() { return platform::Date().timeIntervalSinceReferenceDate(); }

// A rejected request becomes serviceError, a lost connection serviceNotAvailable, and any other
// failure unknown.
MVKError refreshFailure(const NetworkRequestError& error) {
  switch (error.kind()) {
    case NetworkRequestError::Kind::invalidRequest:
      return MVKError(MVKErrorType::serviceError);
    case NetworkRequestError::Kind::internetConnectionError:
      return MVKError(MVKErrorType::serviceNotAvailable);
    default:
      return MVKError(MVKErrorType::unknown);
  }
}

}  // namespace

AppTokenService::AppTokenService(std::shared_ptr<SharedKeychainServiceProtocol> keychainService,
                                 std::shared_ptr<NetworkServiceProtocol> networkService,
                                 std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                                 std::shared_ptr<UserDefaultsServiceProtocol> userDefaultsService,
                                 std::shared_ptr<WebSceneOpenerProtocol> webSceneOpener,
                                 PartnerSsoPanelFactory makePanel)
    : keychainService_(std::move(keychainService)),
      networkService_(std::move(networkService)),
      staticStorageService_(std::move(staticStorageService)),
      userDefaultsService_(std::move(userDefaultsService)),
      webSceneOpener_(std::move(webSceneOpener)),
      makePanel_(std::move(makePanel)) {}

bool AppTokenService::isAppTokenEnabled() const {
  return staticStorageService_->remoteConfig().featureToggles.isAppTokenEnabled();
}

// The order of the gates fixes the error. The feature off gives serviceNotAvailable, before the
// flag or keychain are read. The flag unset gives requiredRelogin. No stored record gives
// serviceNotAvailable.
platform::Result<AppTokenDataModel, MVKError> AppTokenService::gatedRecord() const {
  using Gated = platform::Result<AppTokenDataModel, MVKError>;
  if (!isAppTokenEnabled()) {
    return Gated::failure(MVKError(MVKErrorType::serviceNotAvailable));
  }
  if (!userDefaultsService_->appTokenHasCalled()) {
    diagnostic(StringTable::text(Entry::logsRequiredRelogin));
    return Gated::failure(MVKError(MVKErrorType::requiredRelogin));
  }
  auto record = keychainService_->getAppToken();
  if (!record) {
    diagnostic(StringTable::text(Entry::logsAppTokenFlagHasBeenCalled));
    return Gated::failure(MVKError(MVKErrorType::serviceNotAvailable));
  }
  return Gated::success(std::move(*record));
}

platform::Result<bool, MVKError> AppTokenService::checkAppTokenIsValid() {
  diagnostic(StringTable::text(Entry::logsCheckAppToken));
  const auto record = gatedRecord();
  if (!record) {
    return failure(record.error().type());
  }
  const RemoteConfig config = staticStorageService_->remoteConfig();
  // The per-client lifetime map is looked up with the client id lower-cased.
  const std::string clientId = platform::lowercased(staticStorageService_->clientId().value_or(""));
  const auto mapped = config.updateTimeAppTokenMap.find(clientId);
  // For example, a token received at T with 3 days stays valid while now is before T plus 259200
  // seconds. Without a map entry or a configured value, one day applies.
  const int days =
      mapped != config.updateTimeAppTokenMap.end() ? mapped->second : config.updateTimeAppToken.value_or(1);
  const double expiry = record.value().dateOfRecieving + days * kSecondsPerDay;
  return platform::Result<bool, MVKError>::success(now() < expiry);
}

void AppTokenService::refreshAppToken(std::shared_ptr<const MVKAppTokenRequest> request, RefreshCompletion completion) {
  using Refreshed = platform::Result<std::shared_ptr<MVKAppTokenResponse>, MVKError>;
  // The call is refused without running anything.
  if (!request || !completion) {
    refuseCall(__func__, "a request and a completion are required");
    return;
  }
  diagnostic(StringTable::text(Entry::logsHeatAppTokenProcess));
  const auto record = gatedRecord();
  if (!record) {
    completion(Refreshed::failure(record.error()));
    return;
  }
  // A record without a token cannot be refreshed, so the partner must log in again.
  if (!record.value().appToken) {
    completion(Refreshed::failure(MVKError(MVKErrorType::requiredRelogin)));
    return;
  }
  auto body = UpdateAppTokenBody::makeRequestBody(*record.value().appToken, deviceModelName(), *request,
                                                  staticStorageService_->clientId());
  networkService_->updateAppToken(
      std::move(body), appTokenRequestHeaders(),
      [weak = weak_from_this(),
       completion = std::move(completion)](platform::Result<AppTokenUpdate, NetworkRequestError> result) {
        const auto self = weak.lock();
        if (!self) {
          return;
        }
        if (!result) {
          // Only a rejected request drops the stored token, since a lost connection says nothing
          // about its validity.
          if (result.error().kind() == NetworkRequestError::Kind::invalidRequest) {
            self->deleteAppToken();
          }
          completion(Refreshed::failure(refreshFailure(result.error())));
          return;
        }
        const AppTokenUpdate& update = result.value();
        if (!update.token) {
          // Keeping the stored token beats replacing it with nothing.
          completion(Refreshed::failure(MVKError(MVKErrorType::serviceError)));
          return;
        }
        std::optional<std::string> authType;
        if (update.authType) {
          authType = std::string(rawValue(*update.authType));
        }
        // Storing the server's receiving date restarts the validity window that
        // checkAppTokenIsValid measures.
        self->saveAppToken({.appToken = update.token,
                            .state = update.state,
                            .authCode = update.code,
                            .dateOfRecieving = update.dateOfReceiving.timeIntervalSinceReferenceDate(),
                            .authType = std::move(authType)});
        completion(Refreshed::success(platform::make<MVKAppTokenResponse>(update.state, update.code)));
      });
}

void AppTokenService::saveAppToken(const AppTokenDataModel& model) {
  // With the toggle off, saving and deleting do nothing, and an encoding failure is silent too.
  if (!isAppTokenEnabled()) {
    return;
  }
  const auto encoded = platform::JSONEncoder().encode(model);
  if (!encoded) {
    return;
  }
  // The result of the save is not checked.
  keychainService_->keychain()->save(encoded.value(), appTokenKey());
}

void AppTokenService::deleteAppToken() {
  if (!isAppTokenEnabled()) {
    return;
  }
  keychainService_->keychain()->remove(appTokenKey());
}

std::optional<MVKError> AppTokenService::goToPartnerSSO(const std::string& partnerWebLink,
                                                        const std::optional<std::string>& partnerClientId,
                                                        const std::shared_ptr<platform::UIColor>& color,
                                                        std::optional<MVKOpenInType> openIn) {
  // The link may carry the exchanged token: only a web page over TLS gets
  // it, never clear text nor another application.
  const auto link = platform::URL::fromString(partnerWebLink);
  // A link that fails any of the three checks opens nothing and shows no panel.
  if (!link || !isHttpsWebPage(*link) || !platform::UIApplication::shared()->canOpenURL(*link)) {
    diagnostic(StringTable::text(StringTable::Format::logsLinkIsNotValidValue, {partnerWebLink}));
    return MVKError(MVKErrorType::linkIsNotValid);
  }
  // An explicit openIn overrides the remote configuration's choice.
  const MVKOpenInType openType = openIn.value_or(staticStorageService_->remoteConfig().openInType);
  auto panel = makePanel(openType);
  if (!panel) {
    diagnostic("🆔🔑❗️ No window to show the single sign-on on; not opened: " + partnerWebLink);
    return MVKError(MVKErrorType::unknown);
  }
  // The new panel becomes current before the old one is removed, so sheetPanelDidClose for the old
  // panel leaves it alone.
  if (const auto previous = std::exchange(sheetPanel_, panel)) {
    previous->remove();
  }
  // The loading state stays until open hides it.
  panel->showLoading(color);
  panel->show();

  const auto record = keychainService_->getAppToken();
  // Without a stored token or a partner client id there is nothing to exchange, so the plain link
  // opens at once.
  if (!record || !record->appToken || !partnerClientId) {
    open(*link, panel, openType, color);
    return std::nullopt;
  }
  networkService_->exchangeToken(
      ExchangeTokenStruct::makeRequestBody(*record->appToken, partnerWebLink, *partnerClientId),
      appTokenRequestHeaders(),
      [weak = weak_from_this(), link = *link, weakPanel = std::weak_ptr<PartnerSsoPanel>(panel), openType,
       color](platform::Result<std::string, NetworkRequestError> result) {
        if (weak.expired()) {
          return;
        }
        platform::URL target = link;
        const auto identityBase = Enviroment::shared().idBaseUrl();
        // A failed exchange, or an environment without an identity base URL, opens the link
        // unchanged. On success the redirect item is added first, then the token.
        if (result && identityBase) {
          target = appendingQueryItem(link, "morvikIdRedirect", identityBase->absoluteString() + "/oidc");
          target = appendingQueryItem(target, "token", result.value());
        }
        // The page opens later on the main queue. The panel is held weakly, so one closed in the
        // meantime opens nothing.
        platform::DispatchQueue::main()->async([weak, target, weakPanel, openType, color] {
          if (const auto self = weak.lock()) {
            self->open(target, weakPanel.lock(), openType, color);
          }
        });
      });
  return std::nullopt;
}

std::shared_ptr<PartnerSsoPanel> AppTokenService::makePanel(MVKOpenInType openIn) {
  // The panel's close callback reaches sheetPanelDidClose only while the service lives.
  return makePanel_(openIn, [weak = weak_from_this()](const PartnerSsoPanel& closed) {
    if (const auto self = weak.lock()) {
      self->sheetPanelDidClose(closed);
    }
  });
}

void AppTokenService::open(const platform::URL& url, const std::shared_ptr<PartnerSsoPanel>& panel,
                           MVKOpenInType openIn, const std::shared_ptr<platform::UIColor>& color) {
  // A panel that was replaced or has closed is not reused.
  if (!panel || panel != sheetPanel_) {
    return;
  }
  // Without a colour, the palette's sheet background tints the page.
  const auto tint = color ? color : Palette::sheetBackground();
  // For the browser, the panel is hidden and only lends its view controller; otherwise the page
  // loads inside the panel. The white-list check is off, and self, as delegate, removes the panel
  // when the page closes.
  if (openIn == MVKOpenInType::browser) {
    panel->moveToHidden();
  }
  // The browser goes over the key window's root: the panel, put into the
  // window by hand, is no presenter.
  webSceneOpener_->open(url, panel->viewController(),
                        openIn == MVKOpenInType::browser ? WebSceneType::browser : WebSceneType::existingPanel, false,
                        tint, weak_from_this());
  // Loading ends once the page has been handed to the opener.
  panel->hideLoading();
}

void AppTokenService::webViewControllerDidClose() {
  // Only removing happens here; sheetPanel_ is cleared by sheetPanelDidClose.
  if (const auto panel = sheetPanel_) {
    panel->remove();
  }
}

void AppTokenService::sheetPanelDidClose(const PartnerSsoPanel& closed) {
  // The comparison is by identity, so closing an older panel never clears a newer one.
  if (sheetPanel_.get() == &closed) {
    sheetPanel_.reset();
  }
}

}  // namespace morvik
