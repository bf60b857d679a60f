/*
 * Decides whether one login button may stay visible and reports its analytics. Construction opens
 * a fresh log session in the settings store. loadRemoteConfig either applies the configuration
 * cached by the network service's user defaults at once, or fetches one and applies it in the
 * completion; applyRemoteConfig then checks the blacklist first and the version restrictions
 * second. Any block goes through hideButton, which hides the weakly held button, records the
 * reason, notifies the weakly held observer and sends a loginBlocked event. The show, wrong-width
 * and personalised calls only pass the shared settings and flags on.
 */
#include "login-ui/button/LoginButtonController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/logging/Diagnostics.h"
#include "core/resources/ResourceBundle.h"
#include "core/resources/StringTable.h"
#include "platform/swift/Print.h"
#include "platform/swift/String.h"

namespace morvik {

LoginButtonController::LoginButtonController(std::shared_ptr<NetworkService> networkService,
                                             std::shared_ptr<AnalyticsServiceProtocol> analyticsService,
                                             std::shared_ptr<AnalyticsParamsMakerProtocol> analyticsParamsMaker,
                                             std::shared_ptr<StaticStorageServiceProtocol> staticStorageService,
                                             std::weak_ptr<MVKLoginButtonObserverProtocol> observer,
                                             std::shared_ptr<LoginButtonSettings> buttonSettings,
                                             std::shared_ptr<LogUidGeneratorProtocol> logUidGenerator,
                                             std::weak_ptr<platform::UIView> loginButton)
    : loginButton_(std::move(loginButton)),
      observer_(std::move(observer)),
      analyticsService_(std::move(analyticsService)),
      buttonSettings_(std::move(buttonSettings)),
      logUidGenerator_(std::move(logUidGenerator)),
      networkService_(std::move(networkService)),
      analyticsParamsMaker_(std::move(analyticsParamsMaker)),
      staticStorageService_(std::move(staticStorageService)) {
  // Each button starts a session of its own in the logs and analytics.
  staticStorageService_->setLogUid(logUidGenerator_->generate());
  // Every new controller starts unpersonalised; the button's attemptToPersonalize sets the flag
  // later through setPersonalized.
  staticStorageService_->setIsPersonalized(false);
  // Sets the identifier the store already holds again, unchanged, once the new log identifier is
  // in place.
  staticStorageService_->setClientId(staticStorageService_->clientId());
}

void LoginButtonController::loadRemoteConfig() {
  // A cached configuration is applied synchronously, inside this call, and no request is made.
  if (const auto cached = networkService_->userDefaultsService()->loadRemoteConfig()) {
    staticStorageService_->setRemoteConfig(*cached);
    applyFetchedConfig(*cached);
    return;
  }
  networkService_->fetchRemoteConfig(
      [weakSelf = weak_from_this()](platform::Result<RemoteConfig, NetworkRequestError> result) {
        const auto self = weakSelf.lock();
        if (self && result) {
          self->applyFetchedConfig(result.value());
        }
      });
}

void LoginButtonController::applyFetchedConfig(const RemoteConfig& config) {
  // Stores the configuration before applying it, so the store holds it even when the button then
  // hides.
  staticStorageService_->setRemoteConfig(config);
  applyRemoteConfig(config);
}

void LoginButtonController::applyRemoteConfig(const RemoteConfig& config) {
  // The blacklist runs first and returns on a match, so a blacklisted client never reaches the
  // version checks.
  if (config.usersBlacklist) {
    // Only the client identifier is lower-cased, not the entries: "Ab1" becomes "ab1" and matches
    // only an entry written "ab1".
    const std::string clientId = platform::lowercased(staticStorageService_->clientId().value_or(""));
    if (std::ranges::find(*config.usersBlacklist, clientId) != config.usersBlacklist->end()) {
      hideButton(MorvikIDButtonHideReason::blacklist);
      return;
    }
  }
  // Without version restrictions the button stays shown.
  if (!config.versionRestrictions) {
    return;
  }
  const auto& restrictions = *config.versionRestrictions;
  // A missing SDK version compares as the empty text.
  const std::string sdkVersion = ResourceBundle::sdkVersion().value_or("");
  // Only fills the messages' placeholder.
  const std::string current = restrictions.current.value_or("");
  // Versions are compared as text, character by character: 2.10.0 comes
  // before 2.9.0. Only the printed warning depends on it.
  if (restrictions.criticalList &&
      std::ranges::find(*restrictions.criticalList, sdkVersion) != restrictions.criticalList->end()) {
    // An exact match in the critical list hides the button and skips the warning and info checks.
    diagnostic(StringTable::text(StringTable::Format::logsVersionErrorMessageValue, {current}));
    hideButton(MorvikIDButtonHideReason::versions);
    return;
  }
  // True when the warning version is not below the SDK version as text: warning "2.9.0" with SDK
  // "2.10.0" prints. Returning here skips the info note.
  if (restrictions.warning && !(*restrictions.warning < sdkVersion)) {
    platform::print("\n" + StringTable::text(StringTable::Format::logsVersionWarningMessageValue, {current}));
    return;
  }
  // E.g. SDK "2.3.0" under current "2.4.0" notes it in diagnostics.
  if (restrictions.current && sdkVersion < *restrictions.current) {
    diagnostic(StringTable::text(StringTable::Format::logsVersionInfoMessageValue, {current}));
  }
}

void LoginButtonController::hideButton(MorvikIDButtonHideReason reason) {
  // The button may already be gone; the reason, observer call and event still follow.
  if (const auto button = loginButton_.lock()) {
    button->setHidden(true);
  }
  // A later call overwrites the reason.
  reasonForButtonHiding_ = reason;
  if (const auto observer = observer_.lock()) {
    observer->loginButtonWasHidden();
  }
  // Sent on every call, whether or not the button or observer still exists.
  analyticsService_->sendEvent(AnalyticsEvent::loginBlocked, analyticsParamsMaker_->loginBlockedParams(reason));
}

void LoginButtonController::sendShowEvent() {
  // The store receives the same settings object the button uses, already sized by withType.
  staticStorageService_->setLoginButtonSettings(buttonSettings_);
  analyticsService_->sendEvent(AnalyticsEvent::loginShow, analyticsParamsMaker_->loginShowParams(*buttonSettings_));
}

// The button calls this only when the desired width fell short; width is the one used instead.
void LoginButtonController::sendWrongWidthEvent(double desiredWidth, double width) {
  analyticsService_->sendEvent(AnalyticsEvent::wrongButtonSize,
                               analyticsParamsMaker_->wrongButtonSizeParams(desiredWidth, width));
}

// The button calls this on each personalisation attempt, with whether a name was found.
void LoginButtonController::setPersonalized(bool personalized) {
  staticStorageService_->setIsPersonalized(personalized);
}

}  // namespace morvik
